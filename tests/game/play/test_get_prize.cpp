// The reward pop-up: its text, icon and outline for each case, its rise and
// fade, and that it removes itself.
#include "engine/label.h"
#include "engine/sprite.h"
#include "game/play/GetPrize.h"
#include "tests/engine/engine_fixture.h"

// Pop-ups are built straight from their factory, without a play scene. The first test reads the
// label and icon of pop-ups that are never attached. The other two add them to the running scene
// and step it frame by frame at 60 frames a second, so the exact frame counts carry the checks.
class GetPrizeTest : public testutil::EngineTest {};

// Kind 0 shows the bare amount beside a visible icon, while kinds 1 and 7 add " s" and keep the
// icon hidden. Zero gets no plus sign but shares the picture and outline of a gain; only -8
// switches both.
TEST_F(GetPrizeTest, TextIconAndOutlineFollowKindAndSign) {
  struct Case {
    int kind, amount;
    const char* text;
    const char* icon;
    bool iconShown;
    eng::Color4B outline;
  } cases[] = {
      {0, 12, "+12", "images/HitNum/CoinPic.png", true, {0, 110, 234, 255}},
      {0, 0, "0", "images/HitNum/CoinPic.png", true, {0, 110, 234, 255}},
      {1, 6, "+6 s", "images/HitNum/rs.png", false, {250, 51, 19, 255}},
      {1, 0, "0 s", "images/HitNum/rs.png", false, {250, 51, 19, 255}},
      {1, -8, "-8 s", "images/HitNum/ps.png", false, {170, 33, 165, 255}},
      {7, 3, "+3 s", "images/HitNum/rs.png", false, {250, 51, 19, 255}},
  };
  for (const auto& c : cases) {
    auto p = GetPrize::createGetPrize(c.kind, 100, 200, c.amount);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getAmountLabel()->getString(), c.text);
    EXPECT_EQ(p->getAmountLabel()->getFont(), "fonts/BRLNSDB_0.TTF");
    EXPECT_EQ(p->getAmountLabel()->getFontSize(), 40);
    EXPECT_EQ(p->getAmountLabel()->getOutlineColor(), c.outline) << c.text;
    EXPECT_EQ(p->getAmountLabel()->getOutlineWidth(), 3);
    EXPECT_EQ(p->getAmountLabel()->getColor(), eng::kWhite);
    EXPECT_EQ(p->getIcon()->getImageName(), c.icon) << c.text;
    EXPECT_EQ(p->getIcon()->isVisible(), c.iconShown) << c.text;
    // The icon stands 45 to the right of the label: 100 + 45 = 145.
    EXPECT_EQ(p->getIcon()->getPosition(), eng::Vec2(145, 200));
    EXPECT_EQ(p->getAmountLabel()->getPosition(), eng::Vec2(100, 200));
  }
}

TEST_F(GetPrizeTest, RisesFadesAndRemovesItselfAfterSixTenths) {
  auto p = GetPrize::createGetPrize(0, 300, 400, 30);
  scene()->addChild(p, 3);
  GetPrize* raw = p.get();
  // From here the scene holds the pop-up, so raw may be read only until the frame that removes it.
  p.reset();
  frames(18);  // 0.3 s: half way up, fading begins
  EXPECT_NEAR(raw->getAmountLabel()->getPositionY(), 440, 0.01);
  EXPECT_EQ(raw->getAmountLabel()->getOpacity(), 255);
  frames(9);
  // Frame 27 is halfway through the 18-frame fade: 255 / 2 = 127.5, hence the tolerance.
  EXPECT_NEAR(raw->getIcon()->getOpacity(), 128, 2);
  frames(8);
  ASSERT_EQ(scene()->getChildrenCount(), 1u);
  // The rise is linear, 80 over 36 frames, so one frame before the end it stands at about 477.8.
  EXPECT_NEAR(raw->getIcon()->getPositionY(), 400 + 80 * 35 / 36.0, 0.01);
  frames(1);  // 0.6 s
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(GetPrizeTest, TwoPopUpsATenthApartBothFinish) {
  scene()->addChild(GetPrize::createGetPrize(1, 10, 10, 3), 3);
  frames(6);
  scene()->addChild(GetPrize::createGetPrize(1, 10, 10, -8), 3);
  frames(30);
  // The first pop-up has had 6 + 30 = 36 frames and is gone; the second has had 30 and needs 6
  // more.
  EXPECT_EQ(scene()->getChildrenCount(), 1u);
  frames(6);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
}
