/*
 * Exercises the pooled visual effects: how they are handed out, taken back by hand, by lifetime or
 * by Clear, and how upgrade bursts and flying coins behave in between. The tests get effects from
 * the EffectManager, or through UIGlobal for money, then step simulated time and read the in-use
 * and free counts or the effect's own state. SetUp loads the UI before it fetches the manager that
 * the tests share.
 */
#include <gtest/gtest.h>

#include "engine/visual/visual_components.h"
#include "game/stations/worker_upgrade_type.h"
#include "game/ui/effects/effect.h"
#include "game/ui/effects/effect_money.h"
#include "game/ui/ui_fixture.h"
#include "game/ui/hud/ui_global.h"

using namespace game;

namespace {

class EffectsTest : public UIWorld {
 protected:
  void SetUp() override {
    LoadUI();
    effects = EffectManager::instance();
  }
  // With anchor and size both zero, the offset alone places the point, so tests can compare a
  // coin's screen position with the same numbers. The scene owns the object.
  eng::Transform* UIPoint(glm::vec2 screen) {
    eng::GameObject* go = scene.CreateObject("Point");
    auto* e = go->AddComponent<eng::UIImage>();
    e->anchor = glm::vec2(0.0f);
    e->offset = screen;
    e->size = glm::vec2(0.0f);
    return &go->transform();
  }
  EffectManager* effects = nullptr;
};

TEST_F(EffectsTest, AReturnedEffectComesBackForTheNextRequestOfItsKind) {
  Effect* first = effects->GenerateEffect(EffectType::BuildDust);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->EffectType(), EffectType::BuildDust);
  Effect* second = effects->GenerateEffect(EffectType::BuildDust);
  EXPECT_NE(second, first) << "an effect in use is not handed out twice";
  // Taken while the first use is running, so it can show that a return invalidates handles
  // although the object itself lives on in the pool.
  eng::Ref<Effect> oldHandle(first);
  effects->ReturnEffect(first);
  // Repeated on purpose: a second entry in the free list would let two later requests share one
  // object.
  effects->ReturnEffect(first);
  EXPECT_EQ(effects->FreeCount(EffectType::BuildDust), 1u) << "never twice in the free list";
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(oldHandle) << "handles of the last use go stale";
  EXPECT_EQ(effects->GenerateEffect(EffectType::BuildDust), first);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(effects->GenerateEffect(EffectType::WaterExplosion)->EffectType(), EffectType::WaterExplosion);
}

TEST_F(EffectsTest, LifetimeReturnsTheEffectAndAnEarlyReturnCancelsIt) {
  Effect* dust = effects->GenerateEffect(EffectType::BuildDust);
  dust->Initialize();
  // The waits below are multiples of this lifetime, so zero would make them meaningless.
  ASSERT_GT(dust->time, 0);
  auto* ps = dust->gameObject()->GetComponentInChildren<eng::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(ps->isPlaying());
  StepSeconds(dust->time + 0.1f);
  EXPECT_FALSE(dust->gameObject()->activeSelf());
  EXPECT_EQ(effects->InUseCount(), 0u);

  // Given back early and taken again: the first use's timer must not end the second use.
  Effect* again = effects->GenerateEffect(EffectType::BuildDust);
  ASSERT_EQ(again, dust);
  again->Initialize();
  StepSeconds(dust->time * 0.5f);
  effects->ReturnEffect(again);
  Effect* third = effects->GenerateEffect(EffectType::BuildDust);
  ASSERT_EQ(third, dust);
  third->Initialize();
  // By now 0.5 + 0.7 = 1.2 lifetimes have passed since the first of these two uses began, but only
  // 0.7 since the second. A timer left over from the first would already have switched the object
  // off.
  StepSeconds(dust->time * 0.7f);
  EXPECT_TRUE(third->gameObject()->activeSelf());
}

TEST_F(EffectsTest, ClearTakesEveryEffectBack) {
  for (EffectType t : {EffectType::Sleep, EffectType::CookFire, EffectType::Upgrade, EffectType::UIFlyMoney})
    ASSERT_NE(effects->GenerateEffect(t), nullptr) << int(t);
  effects->Clear();
  EXPECT_EQ(effects->InUseCount(), 0u);
  EXPECT_EQ(effects->FreeCount(EffectType::Sleep), 1u);
  EXPECT_EQ(effects->FreeCount(EffectType::Upgrade), 1u);
}

TEST_F(EffectsTest, UpgradeBurstFollowsItsTargetAndShowsTheKindOfUpgrade) {
  eng::GameObject* worker = scene.CreateObject("Worker");
  worker->transform().SetPosition({2, 0, 1});
  struct Case {
    WorkerUpgradeType type;
    // Index of the one text that should be active; -1 matches no index, so every text must be off.
    int shown;
  };
  for (Case k : {Case{WorkerUpgradeType::CookStorageUp, 0}, Case{WorkerUpgradeType::PlayerCarryUp, 1},
                 Case{WorkerUpgradeType::ServingSpeedUp, 2}, Case{WorkerUpgradeType::Hire, -1}}) {
    auto* up = dynamic_cast<Effect_Upgrade*>(effects->GenerateEffect(EffectType::Upgrade));
    ASSERT_NE(up, nullptr);
    up->Initialize({std::any(k.type), std::any(&worker->transform())});
    for (size_t i = 0; i < up->m_texts.size(); ++i) EXPECT_EQ(up->m_texts[i]->activeSelf(), int(i) == k.shown);
    // Moved after Initialize, so the burst only matches if it follows the target rather than
    // copying its position once.
    worker->transform().SetPosition({5, 0, 3});
    Step();
    EXPECT_NEAR(glm::length(up->transform().position() - glm::vec3(5, 0, 3)), 0.0f, 1e-4f);
    worker->transform().SetPosition({2, 0, 1});
    // Frees the burst for the next case, which then also checks that the previous text was
    // switched off.
    up->ReturnEffect();
  }
}

TEST_F(EffectsTest, ACoinArrivesOnceWithItsAmountEvenWhenItsEndGoesAway) {
  eng::Transform* from = UIPoint({100, 100});
  eng::Transform* to = UIPoint({900, 600});
  // Collects every amount, so a coin that called back twice would show as an extra entry.
  std::vector<int> arrived;
  UIGlobal::instance()->GenerateMoneyEffect(250, from, to, [&arrived](int m) { arrived.push_back(m); }, false);
  EXPECT_EQ(effects->InUseCount(), 1u);
  StepSeconds(2.0f);
  EXPECT_EQ(arrived, std::vector<int>{250});
  EXPECT_EQ(effects->InUseCount(), 0u);

  eng::Transform* gone = UIPoint({1200, 50});
  UIGlobal::instance()->GenerateMoneyEffect(40, from, gone, [&arrived](int m) { arrived.push_back(m); }, false);
  // Lets the coin set off before its destination is destroyed.
  Step();
  scene.Destroy(gone->gameObject());
  StepSeconds(3.0f);
  EXPECT_EQ(arrived, (std::vector<int>{250, 40})) << "the money of a coin always lands";
}

TEST_F(EffectsTest, AShowerSendsThirtyToAHundredCoinsAndOnlyTheFirstCallsBack) {
  struct Case {
    int quantity, coins;
  };
  // The count fits one coin per 100, rounded down and held between 30 and 100: 4567 gives 45, 2500
  // would give 25 and is raised to 30, 20000 would give 200 and is cut to 100.
  for (Case k : {Case{-5, 30}, Case{2500, 30}, Case{4567, 45}, Case{20000, 100}}) {
    SCOPED_TRACE(k.quantity);
    EXPECT_EQ(UIGlobal::ShowerCoinCount(k.quantity), k.coins);
    effects->Clear();
    int calls = 0;
    UIGlobal::instance()->GenerateMoneyEffect(k.quantity, UIPoint({640, 300}), [&calls] { ++calls; }, 0.01f, true,
                                              false);
    EXPECT_EQ(effects->InUseCount(), size_t(k.coins));
    // Long enough for all coins to finish before the captured counter goes out of scope.
    StepSeconds(3.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(effects->InUseCount(), 0u);
  }
}

TEST_F(EffectsTest, AHeldBackShowerCoinWaitsAtTheSourceThenFliesStraightWithoutScatter) {
  eng::Transform* from = UIPoint({300, 200});
  auto* coin = dynamic_cast<Effect_MoneyScatter*>(effects->GenerateEffect(EffectType::UIFlyMoneyScatter));
  ASSERT_NE(coin, nullptr);
  eng::Transform* target = UIGlobal::instance()->MoneyTarget();
  eng::Transform* end = target ? target : UIPoint({640, 680});
  // The -0.3 holds the coin back: after 0.25 s it is still at the source, and 0.2 s later, at 0.45
  // s, it is under way.
  coin->Initialize({std::any(from), std::any(end), std::any(std::function<void()>()), std::any(-0.3f),
                    std::any(false), std::any(false)});
  StepSeconds(0.25f);
  EXPECT_NEAR(glm::length(coin->ScreenPosition() - glm::vec2(300, 200)), 0.0f, 0.01f);
  StepSeconds(0.2f);
  glm::vec2 p = coin->ScreenPosition();
  glm::vec2 endPoint = coin->endPosition;
  glm::vec2 along = glm::normalize(endPoint - glm::vec2(300, 200));
  glm::vec2 off = p - glm::vec2(300, 200);
  EXPECT_GT(glm::length(off), 0.0f);
  // The cross product with a unit vector is the distance from the line. A coin that never moved
  // would also give zero, hence the length check before it.
  EXPECT_NEAR(off.x * along.y - off.y * along.x, 0.0f, 0.5f) << "on the straight line to the counter";
}

}  // namespace
