/*
 * Checks where rectangles end up on a canvas of 1280 by 720 units with the origin bottom-left and
 * y up. A test builds RectTransforms with rect() and compares what the UI reports through
 * expectRect(). No frame is run in between, so the reported rectangle has to follow the tree as it
 * stands at the moment of asking. Later tests add nested scales, other window shapes and reference
 * sizes, and a stacking column.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace fieldfire_test;

namespace {

struct Layout : UiWorld {
  GameObject* root = nullptr;
  void SetUp() override { root = &canvas(); }

  // Adds an element with the given placement under the parent. The scale goes to the ordinary
  // transform, not the RectTransform, so it also applies to whatever is placed below the element.
  RectTransform& rect(GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                      glm::vec2 position, glm::vec2 size, float scale = 1) {
    GameObject& o = world.createObject("E", &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.sizeDelta = size;
    rt.setAnchoredPosition(position);
    o.transform().setLocalScale(glm::vec3(scale));
    return rt;
  }
  // The ASSERT leaves only this helper when there is no rectangle, which keeps the optional from
  // being read empty; the calling test goes on.
  void expectRect(const GameObject& o, Rect want) {
    const std::optional<Rect> r = ui->rectOf(o);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->min.x, want.min.x, 1e-3f);
    EXPECT_NEAR(r->min.y, want.min.y, 1e-3f);
    EXPECT_NEAR(r->size.x, want.size.x, 1e-3f);
    EXPECT_NEAR(r->size.y, want.size.y, 1e-3f);
  }
};

TEST_F(Layout, AnchorsPivotPositionSizeAndScalePlaceARect) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    Rect rect;
  };
  // The size is added to the span between the anchors, and the pivot is the point of the rectangle
  // that the position places. For the top-right corner the pivot lands at (1270, 710), and taking
  // off 96 gives (1174, 614). Stretched over the canvas, -40 gives 1280 - 40 = 1240 by 680.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, 1, {{590, 335}, {100, 50}}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 100}, 1, {{20, 30}, {100, 100}}},
      {"top-right corner, y up", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {96, 96}, 1, {{1174, 614}, {96, 96}}},
      {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, 1, {{20, 20}, {1240, 680}}},
      {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 80}, 1, {{0, 0}, {1280, 80}}},
      {"scaled about its pivot", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {50, 50}, 2, {{640, 360}, {100, 100}}},
      {"scaled to nothing", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 50}, 0, {{640, 360}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rt = rect(*root, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size, c.scale);
    expectRect(rt.gameObject(), c.rect);
  }
}

TEST_F(Layout, ChildrenLiveInTheirParentsScaledRectangle) {
  // The parent shrinks to 100 by 100 about its centre, so its top-right corner is (690, 410). The
  // child hangs from that corner at half size, 25 units, which puts its minimum at (665, 385).
  RectTransform& parent = rect(*root, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 200}, 0.5f);
  RectTransform& child = rect(parent.gameObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  expectRect(parent.gameObject(), {{590, 310}, {100, 100}});
  expectRect(child.gameObject(), {{665, 385}, {25, 25}});
  // An object without a RectTransform fills its parent.
  GameObject& group = world.createObject("Group", &parent.gameObject());
  expectRect(group, {{590, 310}, {100, 100}});
  // Hidden objects have no rectangle.
  parent.gameObject().setActive(false);
  EXPECT_FALSE(ui->rectOf(child.gameObject()).has_value());
}

TEST_F(Layout, WiderWindowsWidenTheCanvasAndCanvasesOfOtherReferencesScale) {
  input->screen().setWindowSize({2560, 1080});  // 21:9, matched on height: 1706.7 × 720
  RectTransform& right = rect(*root, {1, .5f}, {1, .5f}, {1, .5f}, {-20, 0}, {100, 100});
  // The right edge is 20 units in from the canvas edge and the box is 100 wide, hence the 120
  // taken off the width.
  expectRect(right.gameObject(), {{2560.f / 1.5f - 120, 310}, {100, 100}});

  input->screen().setWindowSize({1280, 720});
  GameObject& half = canvas("Small");
  // A reference of 640 by 360 fits twice into the window. The box is therefore reported as 200
  // wide, in the same 1280 by 720 units as the widgets of the main canvas.
  half.getComponent<Canvas>()->referenceResolution = {640, 360};
  RectTransform& box = rect(half, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
  expectRect(box.gameObject(), {{540, 260}, {200, 200}});
}

TEST_F(Layout, ColumnsStackTheirActiveChildrenFromTheTop) {
  RectTransform& list = rect(*root, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {300, 400});
  auto& group = list.gameObject().addComponent<LayoutGroup>();
  group.spacing = 5;
  // Ten units left and right, twenty at the top. The list spans x 490 to 790 and y 160 to 560, so
  // the first row hangs from y 540 and starts at 490.
  group.padding = {10, 10, 20, 0};
  // Rows are made 10 wide; expanding them fills the 300 less the padding, which is 280.
  group.expandChildren = true;
  const auto row = [&] { return &rect(list.gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 50}); };
  RectTransform* rows[3];
  rows[0] = row();
  row()->gameObject().setActive(false);  // hidden rows take no room
  rows[1] = row();
  rows[2] = row();
  expectRect(rows[0]->gameObject(), {{500, 490}, {280, 50}});
  // Each step down is a row and a gap, 50 + 5 = 55. A hidden row that took room would push this
  // one to 380.
  expectRect(rows[1]->gameObject(), {{500, 435}, {280, 50}});
  expectRect(rows[2]->gameObject(), {{500, 380}, {280, 50}});

  group.fitContent = true;
  // Fitting writes the new height, 180, back into the list's own sizeDelta, so a layout pass has
  // to run before it is read.
  ui->rebuildDrawList();
  EXPECT_FLOAT_EQ(list.sizeDelta.y, 20 + 3 * 50 + 2 * 5);
}

}  // namespace
