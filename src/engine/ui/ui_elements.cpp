/*
 * Reads the authored fields of UI elements and flattens the scene's active elements into one list.
 * The image and label readers take the shared placement fields through UIElement::Read first, then
 * their own, and report an enum word they do not know.
 */
#include "engine/ui/ui_elements.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/text/text_table.h"

namespace eng {

void UIElement::Read(FieldReader& r) {
  r.Field("anchor", anchor);
  r.Field("offset", offset);
  r.Field("size", size);
  r.Field("pivot", pivot);
  r.Field("raycastTarget", raycastTarget);
}

void UIImage::Read(FieldReader& r) {
  UIElement::Read(r);
  r.Field("color", color);
  r.Field("sprite", sprite);
  std::string f;
  if (r.Field("fill", f)) {
    if (f == "None") fill = UIFill::None;
    else if (f == "Horizontal") fill = UIFill::Horizontal;
    else if (f == "Vertical") fill = UIFill::Vertical;
    else if (f == "Radial") fill = UIFill::Radial;
    else r.Fail("fill", "expected None, Horizontal, Vertical or Radial");
  }
  r.Field("fillAmount", fillAmount);
  r.Field("cornerRadius", cornerRadius);
}

void UILabel::Read(FieldReader& r) {
  UIElement::Read(r);
  r.Field("text", text);
  // Must follow the read of "text": the authored text is handed over as the fallback, and reading
  // it later would overwrite the localized one.
  if (r.Field("textKey", textKey)) text = LocalizedText(textKey, text);
  r.Field("pixelSize", pixelSize);
  r.Field("color", color);
  r.Field("outline", outline);
  std::string a;
  if (r.Field("align", a)) {
    if (a == "Left") align = UITextAlign::Left;
    else if (a == "Center") align = UITextAlign::Center;
    else if (a == "Right") align = UITextAlign::Right;
    else r.Fail("align", "expected Left, Center or Right");
  }
}

std::vector<UIElement*> UIElementsInDrawOrder(const Scene& scene) {
  std::vector<UIElement*> out;
  // Gathered afresh on each call as plain pointers, so the result must not be kept after elements
  // are destroyed.
  for (GameObject* root : scene.RootObjects())
    for (UIElement* e : root->GetComponentsInChildren<UIElement>())
      if (e->isActiveAndEnabled()) out.push_back(e);
  return out;
}

}  // namespace eng
