// Navigation costs at restaurant scale: building a 30 x 30 floor with 40 tables, planning paths
// across it, and cutting a table in and out at run time.
#include <cstdint>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"

namespace {

// A fixed linear congruential sequence, so every run measures the same layout and queries.
class Sequence {
 public:
  float Next(float lo, float hi) {
    m_state = m_state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t m_state = 12345u;
};

eng::NavBuildInput Restaurant() {
  eng::NavBuildInput input;
  input.floors.push_back({glm::vec3(0.0f), glm::vec2(15.0f), 0.0f});
  Sequence seq;
  for (int i = 0; i < 40; ++i) {
    // Tables on an 8 x 5 grid, jittered and turned, with aisles between them.
    const float x = -12.25f + 3.5f * static_cast<float>(i % 8) + seq.Next(-0.4f, 0.4f);
    const float z = -11.0f + 5.5f * static_cast<float>(i / 8) + seq.Next(-0.4f, 0.4f);
    input.obstacles.push_back({glm::vec3(x, 0.4f, z),
                               glm::vec3(seq.Next(0.4f, 0.9f), 0.4f, seq.Next(0.4f, 1.2f)),
                               seq.Next(0.0f, 90.0f)});
  }
  return input;
}

std::vector<std::pair<glm::vec3, glm::vec3>> Queries(int count) {
  Sequence seq;
  std::vector<std::pair<glm::vec3, glm::vec3>> queries;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 a(seq.Next(-14.0f, 14.0f), 0.0f, seq.Next(-14.0f, 14.0f));
    const glm::vec3 b(seq.Next(-14.0f, 14.0f), 0.0f, seq.Next(-14.0f, 14.0f));
    queries.emplace_back(a, b);
  }
  return queries;
}

void BM_NavMeshBuild(benchmark::State& state) {
  const eng::NavBuildInput input = Restaurant();
  for (auto _ : state) {
    eng::NavMesh mesh(input);
    benchmark::DoNotOptimize(&mesh);
  }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavMesh100Paths(benchmark::State& state) {
  const eng::NavMesh mesh(Restaurant());
  const auto queries = Queries(100);
  std::size_t corners = 0;
  for (auto _ : state) {
    for (const auto& [from, to] : queries) {
      const std::vector<glm::vec3> path = mesh.FindPath(from, to);
      corners += path.size();
      benchmark::DoNotOptimize(path.data());
    }
  }
  state.counters["corners/query"] = benchmark::Counter(
      static_cast<double>(corners) / 100.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavMesh100Paths)->Unit(benchmark::kMicrosecond);

// A table grows and shrinks again: two Updates, each rebuilding the tiles under it.
void BM_NavMeshObstacleToggle(benchmark::State& state) {
  eng::NavMesh mesh(Restaurant());
  for (auto _ : state) {
    const eng::NavObstacleId id =
        mesh.AddBoxObstacle(glm::vec3(1.0f, 0.4f, 0.5f), glm::vec3(1.5f, 0.4f, 0.8f), 20.0f);
    mesh.Update();
    mesh.RemoveObstacle(id);
    mesh.Update();
  }
}
BENCHMARK(BM_NavMeshObstacleToggle)->Unit(benchmark::kMicrosecond);

// 100 agents crossing the room, a tenth of a second per step.
void BM_NavAgents100Steps(benchmark::State& state) {
  const eng::NavMesh mesh(Restaurant());
  const auto queries = Queries(100);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<eng::NavAgentMotor> agents(queries.size(), eng::NavAgentMotor(&mesh));
    for (std::size_t i = 0; i < agents.size(); ++i) {
      agents[i].Warp(queries[i].first);
      agents[i].SetDestination(queries[i].second);
    }
    state.ResumeTiming();
    for (int step = 0; step < 100; ++step) {
      for (eng::NavAgentMotor& agent : agents) agent.Step(0.1f);
    }
    benchmark::DoNotOptimize(agents.data());
  }
}
BENCHMARK(BM_NavAgents100Steps)->Unit(benchmark::kMicrosecond);

}  // namespace
