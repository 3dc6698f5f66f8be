/*
 * Builds small scenes of canvases and widgets, runs a frame and checks what the UI hands to a
 * painter: which items are listed, in what order, and with what colour and place. Items are looked
 * up by the object they came from. One test replays the list through a recording painter and
 * compares it with touch hits; the others follow world-anchored widgets and radar icons. Each test
 * changes the scene first and calls frame() before it looks at the result.
 */
#include <gtest/gtest.h>

#include "engine/ui/MiniMap.h"
#include "engine/ui/WorldAnchor.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace fieldfire_test;

namespace {

struct Drawing : UiWorld {
  // Finds the first item of the given kind that came from the object, or null if it drew none. An
  // object with an Image and a Label has two items, so the kind tells them apart. The pointer
  // leads into the current list: look the item up again after another frame().
  const DrawItem* itemOf(const GameObject& o, DrawItem::Kind kind = DrawItem::Kind::Rect) {
    for (const DrawItem& i : ui->drawList().items)
      if (i.source.get() == &o && i.kind == kind) return &i;
    return nullptr;
  }
};

// Alpha is the widget's own colour times the alpha of each group from it up to the root. The panel
// gives 0.8 * 0.5 = 0.4; the row gives 0.5 * 0.5 = 0.25, without the panel's 0.8, since an image's
// colour does not fade its children.
TEST_F(Drawing, GroupsFadeTheirSubtreeAndHiddenOrInvisibleThingsAreLeftOut) {
  GameObject& root = canvas();
  GameObject& panel = image(root, "Panel", {0, 0}, {400, 300});
  panel.getComponent<Image>()->color = {0, 0, 0, 0.8f};
  panel.addComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& row = image(panel, "Row", {0, 0}, {300, 50});
  row.addComponent<CanvasGroup>().alpha = 0.5f;
  auto& text = row.addComponent<Label>();
  text.text = "836";
  text.fontSize = 30;
  // The scale reaches the text as a larger font: 30 * 2 = 60 in the draw item.
  row.transform().setLocalScale(glm::vec3(2));
  GameObject& gone = image(panel, "Hidden", {0, 0}, {10, 10});
  gone.setActive(false);
  GameObject& clear = image(panel, "Clear", {0, 0}, {10, 10});
  clear.getComponent<Image>()->color.a = 0;
  GameObject& off = image(panel, "Off", {0, 0}, {10, 10});
  off.getComponent<Image>()->setEnabled(false);
  frame();

  ASSERT_NE(itemOf(panel), nullptr);
  EXPECT_FLOAT_EQ(itemOf(panel)->color.a, 0.4f);
  ASSERT_NE(itemOf(row), nullptr);
  EXPECT_FLOAT_EQ(itemOf(row)->color.a, 0.25f);
  const DrawItem* label = itemOf(row, DrawItem::Kind::Text);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "836");
  EXPECT_FLOAT_EQ(label->fontSize, 60);
  EXPECT_FLOAT_EQ(label->color.a, 0.25f);
  EXPECT_EQ(itemOf(gone), nullptr);
  EXPECT_EQ(itemOf(clear), nullptr);
  EXPECT_EQ(itemOf(off), nullptr);
  // Paint order: the panel, then the row's image, then its text.
  const auto& items = ui->drawList().items;
  // Three items also prove that the hidden, fully transparent and disabled images left nothing
  // behind, not even an item with zero alpha.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].source.get(), &panel);
  EXPECT_EQ(items[2].kind, DrawItem::Kind::Text);
}

TEST_F(Drawing, PaintReplaysRectsTextAndClipsInOrderAndMasksClipTouches) {
  // Records each call as a short string, so that one comparison covers both the order and the
  // nesting of clips.
  struct Painter : CanvasPainter {
    std::vector<std::string> calls;
    void drawRect(const DrawItem& i) override { calls.push_back("rect " + i.sprite); }
    void drawText(const DrawItem& i) override { calls.push_back("text " + i.text); }
    void pushClip(const Rect& r) override { calls.push_back("clip " + std::to_string(int(r.size.x))); }
    void popClip() override { calls.push_back("pop"); }
  };
  GameObject& top = canvas("Top");
  // Top is created first but must be painted last, so the order of creation alone cannot pass this
  // test.
  top.getComponent<Canvas>()->sortingOrder = 5;
  image(top, "Dialog", {0, 0}, {50, 50}).getComponent<Image>()->sprite = {"sprite", "rounded"};
  GameObject& under = canvas("Under");
  GameObject& list = image(under, "List", {0, 0}, {200, 100});
  // The mask clips the children and not its own image: in the expected calls the list's rect comes
  // before the clip and the entry lies between clip and pop.
  list.addComponent<RectMask>();
  GameObject& entry = image(list, "Entry", {0, 60}, {200, 100});  // partly scrolled out above the mask
  entry.addComponent<Label>().text = "AK";
  frame();
  Painter p;
  paint(ui->drawList(), p);
  EXPECT_EQ(p.calls, (std::vector<std::string>{"rect ", "clip 200", "rect ", "text AK", "pop", "rect rounded"}));
  // The list covers y 310 to 410 and the entry y 370 to 470. At 440 only the entry is there and
  // the mask cuts it off; at 400 both are; at 360 the dialog of the higher canvas wins.
  EXPECT_EQ(ui->hit({640, 440}), nullptr);  // on the entry, outside the mask
  EXPECT_EQ(ui->hit({640, 400}), &entry);
  EXPECT_EQ(ui->hit({640, 360}), top.findChild("Dialog"));
}

TEST_F(Drawing, WorldAnchoredWidgetsFollowTheirTargetOnScreen) {
  // A camera looking down +Z from the origin, 100 canvas units per unit of x/z at depth 1.
  ScreenProjection projection{[](const glm::vec3& p) {
    return glm::vec3(640 + 100 * p.x / p.z, 360 + 100 * p.y / p.z, p.z);
  }};
  world.provide<ScreenProjection>(&projection);
  GameObject& enemy = world.createObject("Enemy");
  enemy.transform().setPosition({1, 0, 2});
  GameObject& root = canvas();
  GameObject& bar = image(root, "HealthBar", {0, 0}, {60, 8});
  auto& anchor = bar.addComponent<WorldAnchor>();
  anchor.target.reset(&enemy);
  // The offset is added in the world before projecting: (1, 0, 2) becomes (1, 2, 2), which lands
  // at 640 + 100 * 1 / 2 = 690 and 360 + 100 * 2 / 2 = 460.
  anchor.worldOffset = {0, 2, 0};
  // A score text in the world, on no canvas.
  GameObject& score = world.createObject("Score");
  score.transform().setPosition({0, 1, 1});
  score.addComponent<Label>().text = "+100";
  score.addComponent<WorldAnchor>();
  frame();
  ASSERT_TRUE(ui->rectOf(bar));
  EXPECT_EQ(ui->rectOf(bar)->center(), glm::vec2(690, 460));
  const DrawItem* text = itemOf(score, DrawItem::Kind::Text);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->rect.center(), glm::vec2(640, 460));
  EXPECT_EQ(&ui->drawList().items.front(), text);  // under every canvas

  // The depth is now -2. The projection still yields finite coordinates, so it is the sign of the
  // depth that must remove the rectangle and the drawing.
  enemy.transform().setPosition({1, 0, -2});  // behind the camera
  frame();
  EXPECT_FALSE(ui->rectOf(bar));
  EXPECT_EQ(itemOf(bar), nullptr);
}

TEST_F(Drawing, TheMiniMapPlacesIconsAroundThePlayerTurnedWithHisYaw) {
  GameObject& player = world.createObject("Player");
  player.setTag("Player");
  GameObject& root = canvas();
  GameObject& radar = image(root, "Radar", {0, 0}, {200, 200});
  auto& map = radar.addComponent<MiniMap>();
  // The radar is 200 wide, so its half width of 100 stands for 50 world units: an object 25 ahead
  // sits 50 up from the centre.
  map.range = 50;
  GameObject& ahead = world.createObject("Ahead");
  ahead.transform().setPosition({0, 0, 25});
  GameObject& far = world.createObject("Far");
  far.transform().setPosition({-500, 0, 0});
  ahead.addComponent<MiniMapMarker>();
  // One object gets its icon through its marker and a message, the other by a direct call; both
  // must end up in the same map.
  world.sendMessage(ahead, "createIconOnActiveMap");
  map.registerObject(far);
  map.registerObject(far);  // once only
  frame();
  ASSERT_EQ(map.iconCount(), 2);
  const auto iconAt = [&](GameObject& o) { return map.iconOf(o)->getComponent<RectTransform>()->anchoredPosition(); };
  EXPECT_NEAR(iconAt(ahead).x, 0, 1e-4f);
  EXPECT_NEAR(iconAt(ahead).y, 50, 1e-4f);
  EXPECT_NEAR(iconAt(far).x, -100, 1e-4f);  // beyond the range: on the rim

  // The far object, at -X, is now straight behind, so its icon moves to the bottom of the rim.
  player.transform().setEulerAngles({0, 90, 0});  // facing +X: what was ahead is now on the left
  frame();
  EXPECT_NEAR(iconAt(ahead).x, -50, 1e-3f);
  EXPECT_NEAR(iconAt(ahead).y, 0, 1e-3f);
  EXPECT_NEAR(iconAt(far).y, -100, 1e-3f);

  // An inactive object keeps its icon, merely hidden, while a destroyed one loses it; that is why
  // the count ends at 1 and not 0.
  ahead.setActive(false);
  frame();
  EXPECT_FALSE(map.iconOf(ahead)->activeSelf());
  world.destroy(far);
  frame();
  frame();
  EXPECT_EQ(map.iconCount(), 1);
}

}  // namespace
