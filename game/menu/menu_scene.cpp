// The menu: a warm morning set with the bear on a podium under the cube logo; three buttons open
// the game list, the leaderboard and the settings, each a white sheet that slides down over a
// soft dim (a press on the dim closes it).
#include "game/menu/menu_scene.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_pages.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "game/common/camera_control.h"
#include "game/content/bear/cube_bear.h"
#include "game/content/game_content/content_cache.h"
#include "game/content/game_scene/scene_palette.h"
#include "game/content/game_ui/game_scene_ui.h"
#include "game/content/game_ui/readable_colors.h"
#include "game/content/ui/ui_kit.h"
#include "game/games/game_catalogue.h"
#include "game/menu/detail/menu_art.h"
#include "game/menu/detail/menu_props.h"
#include "game/menu/main_menu.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace colors = ui::colors;
namespace art = menu_art;

namespace {

const Color kSky = Color::Hex(0xFFD9BE);
const Color kDim = Color::Hex(0x3A2A40, 0.2f);
const Color kLavender = Color::Hex(0xB6A8D6);
const Color kCloseGrey = Color::Hex(0xC9C2D6);
const Color kBalanceInk = Color::Hex(0x2A2040);
const Color kQuitRed = Color::Hex(0xE86A7E);
// The height of the podium's top in world units; the set is built from it and the bear is placed
// by it, so both move together.
constexpr float kPodiumTop = -4.1f;
constexpr float kBearScale = 3.2f;

const engine::Sprite& Rounded(engine::Engine& e) {
  return ContentCache::Of(e).Once([] { return engine::MakeRoundedRectSprite(32, 1); });
}
const engine::Sprite& SoftShadow(engine::Engine& e) {
  return ContentCache::Of(e).Once([] { return engine::MakeSoftShadowSprite(32, 24, 1); });
}

GameObject& Element(engine::Engine& e, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition({pos.x, pos.y, 0});
  o.AddComponent<engine::RectTransform>(size);
  return o;
}

// Decoration only: raycastTarget is off, so a press on the art or an icon reaches the card or
// button under it.
GameObject& Picture(engine::Engine& e, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                    engine::TexturePtr texture, Color tint = Color::White()) {
  GameObject& o = Element(e, name, parent, pos, size);
  o.AddComponent<engine::Image>(engine::ImageDef{
      .color = tint, .sprite = engine::Sprite{.texture = std::move(texture)}, .raycastTarget = false});
  return o;
}

// A sliding panel: the dim that closes it on a press, then its white sheet.
struct Sheet {
  // The part the controller slides; the other two are its children and move with it.
  GameObject* panel;
  GameObject* sheet;
  GameObject* dim;
};
Sheet MakeSheet(engine::Engine& e, const char* panelName, const char* dimName, GameObject* parent, Vec2 size,
                const std::string& title, ui::Handler action) {
  // Begins at the closed height, so nothing slides away when the menu opens.
  GameObject& panel = ui::MakeGroup(e, panelName, parent, {0, MainMenu::kPanelClosedY}, size);
  // Tall enough to cover the screen when the sheet is down, yet wholly off screen when it is up.
  GameObject& dim = Element(e, dimName, &panel, {0, 100}, {1600, 1600});
  // Open, the panel rests at -70 and the dim covers y -770 to 830; closed, at 1500, the dim's
  // lower edge is at 800.
  dim.AddComponent<engine::Image>(engine::ImageDef{.color = kDim});
  dim.AddComponent<engine::Button>(action);
  GameObject& sheet = ui::MakePanel(e, "Sheet", &panel, {0, 0}, size);
  ui::MakeText(e, "Title", &sheet, {0, size.y / 2 - 62}, {size.x - 200, 80}, title, 50, colors::kSoftInk);
  // Held as a reference that can be tested, since the handler runs long after this function
  // returns.
  engine::Ref<GameObject> dimRef(&dim);
  // On a 600 by 800 sheet the button sits at (234, 334), 18 in from the top and right edges. It
  // hands over the dim instead of itself, because the controller closes a panel on the dim's name
  // and has no case for the name Close Button.
  ui::MakeButton(e, "Close Button", &sheet, {size.x / 2 - 66, size.y / 2 - 66}, {96, 96}, kCloseGrey,
                 ui::Icon::Close, "", [action, dimRef](GameObject&) {
                   if (dimRef) action(*dimRef);
                 });
  return {&panel, &sheet, &dim};
}

struct CardInfo {
  int page;  // 0: the random card, else the game's number
  const char* title;
  Color accent, face;
  bool open;  // playable without a purchase
};

CardInfo RandomCard() {
  return {0, "random game", Color::Hex(0xFF8A5B), Color::Hex(0xFFF1E6), true};
}
CardInfo GameCard(const GameInfo& g) {
  // Open comes from the price rank alone, not from the store, so a game bought earlier is still
  // built with its locked look here.
  return {g.number, g.title, g.accent, g.face, g.priceRank == 0};
}

// The two halves of the unlock motion. The begin clip lasts 1 s and ends at rest, with scale 1 and
// no tilt; the end clip lasts 0.6 s and starts swollen at 1.16 before settling.
engine::ClipPtr CardClip(const char* name, bool begin) {
  auto c = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, begin ? 1.0f : 0.6f);
  if (begin) {
    // The card gathers itself and trembles before it opens.
    c->Scale("", {{0, {1, 1, 1}}, {0.2f, {0.93f, 0.93f, 1}}, {0.85f, {1.03f, 1.03f, 1}}, {1.0f, {1, 1, 1}}},
             engine::Interpolation::Smooth);
    c->Euler("", {{0, {0, 0, 0}},
                  {0.3f, {0, 0, -2}},
                  {0.4f, {0, 0, 2.5f}},
                  {0.5f, {0, 0, -3}},
                  {0.6f, {0, 0, 3}},
                  {0.7f, {0, 0, -3}},
                  {0.8f, {0, 0, 3}},
                  {0.9f, {0, 0, -1.5f}},
                  {1.0f, {0, 0, 0}}});
  } else {
    c->Scale(
        "",
        {{0, {1.16f, 1.16f, 1}}, {0.22f, {0.96f, 0.96f, 1}}, {0.4f, {1.02f, 1.02f, 1}}, {0.6f, {1, 1, 1}}},
        engine::Interpolation::Smooth);
    // A single key holds the card upright for the whole clip, whatever tilt it had before.
    c->Euler("", {{0, {0, 0, 0}}});
  }
  return c;
}

// A game card; its children by index: 0 the art, 1 the look (locked or open), 2 the ribbon with
// outline and shadow, 3 the name, then the score line.
GameObject& MakeCard(engine::Engine& e, GameObject& page, const CardInfo& info, ui::Handler onPress) {
  const Vec2 size(art::kCardWidth, art::kCardHeight);
  const bool open = info.open;
  // The shadow is a sibling of the card, not a child, so it takes no place among the indexed
  // children and does not shake with the card. It reaches 24 further on each side and sits 10
  // lower, so it extends 14 above the card and 34 below.
  GameObject& shadow = Element(e, "Card Shadow", &page, {0, -10}, size + Vec2(48, 48));
  shadow.AddComponent<engine::Image>(engine::ImageDef{.color = colors::kShadow,
                                                      .sprite = SoftShadow(e),
                                                      .type = engine::ImageType::Sliced,
                                                      .raycastTarget = false});
  // MainMenu finds the card and recognises a press by this name, so it has to agree with CardName
  // there. The number came from the catalogue itself, so the lookup result is used without a test.
  const std::string name = info.page == 0 ? "Game_Random" : GameByNumber(info.page)->sceneName;
  GameObject& card = Element(e, name, &page, {0, 0}, size);
  card.AddComponent<engine::Image>(
      engine::ImageDef{.color = info.face, .sprite = Rounded(e), .type = engine::ImageType::Sliced});
  card.AddComponent<engine::Button>(std::move(onPress));
  auto& anim = card.AddComponent<engine::Animation>();
  anim.playAutomatically = false;
  anim.useRealTime = true;
  anim.AddClip(CardClip("GUI_ButtonPress_UnlockLevelAnim_Begin", true));
  ui::AddPressAnimation(card);
  anim.AddClip(CardClip("GUI_ButtonPress_UnlockLevelAnim_End", false));

  // The order of creation here is the child index order: a new child belongs after the name, or
  // the indices shift.
  Picture(e, "Art", &card, {0, art::kArtY}, {art::kArtWidth, art::kArtHeight}, art::GameArt(e, info.page));
  Picture(e, "Look", &card, {0, 0}, size,
          info.page == 0 ? art::EmptyLook(e) : (open ? art::UnlockedLook(e) : art::LockedLook(e)));
  // The name in white or ink, whichever reads; a ribbon under white is deepened until it reads.
  const bool white = readable::LabelOn(info.accent).r > 0.5f;
  const Color ribbonFace = white ? readable::DarkenedFor(info.accent, Color::White(), 4.5f) : info.accent;
  GameObject& ribbon = Element(e, "Ribbon", &card, {0, art::kRibbonY}, {420, 84});
  ribbon.AddComponent<engine::Image>(engine::ImageDef{
      .color = ribbonFace, .sprite = Rounded(e), .type = engine::ImageType::Sliced, .raycastTarget = false});
  // Locked cards are kept quieter: a grey outline, and a shadow of 0.1 instead of 0.3.
  ribbon.AddComponent<engine::Outline>(open ? Color::White() : kCloseGrey, Vec2(3, -3));
  ribbon.AddComponent<engine::Shadow>(Color::Hex(0x2A2040, open ? 0.3f : 0.1f), Vec2(0, -7));
  ui::MakeText(e, "Name", &card, {0, art::kRibbonY}, {400, 80}, info.title, 40,
               readable::LabelOn(info.accent));
  if (info.page == 0) {
    ui::MakeText(e, "Random Hint", &card, {0, art::kScoreY}, {420, 80}, "any open game", 40,
                 colors::kSoftInk);
  } else {
    // Named BestScore_01 and so on, by game number; for the first two games OnCreate finds the
    // line by that name and replaces the 0.
    GameObject& line = ui::MakeText(e, ("BestScore_0" + std::to_string(info.page)).c_str(), &card,
                                    {62, art::kScoreY}, {220, 80}, "0", 60, colors::kInk);
    line.GetComponent<engine::Text>()->SetAlignment(engine::TextAlign::Left);
    if (!open) {
      // Says what the price under the ribbon is for, while the card is still locked.
      GameObject& caption = ui::MakeText(e, "Unlock Caption", &card, {0, art::kCaptionY}, {440, 44},
                                         "tap to unlock", 32, colors::kInk);
      auto& hint = card.AddComponent<menu_props::LockCaption>();
      // Look was created above under exactly this name, which is why the result is used without a
      // test.
      hint.look = card.FindChild("Look")->GetComponent<engine::Image>();
      hint.lockedLook = art::LockedLook(e);
      hint.caption = &caption;
    }
  }
  return card;
}

// A white pill with an icon and a number, for the totals at the top.
GameObject& Counter(engine::Engine& e, const char* name, const char* textName, GameObject* parent, Vec2 pos,
                    engine::TexturePtr icon, Color iconTint) {
  GameObject& pill = ui::MakePanel(e, name, parent, pos, {250, 84});
  Picture(e, "Icon", &pill, {-84, 2}, {58, 58}, std::move(icon), iconTint);
  // textName is what the controller searches for when it fills in the number. The text is aligned
  // left below, so it starts beside the icon however many digits it has.
  GameObject& text = ui::MakeText(e, textName, &pill, {28, 0}, {170, 70}, "0", 46, colors::kInk);
  text.GetComponent<engine::Text>()->SetAlignment(engine::TextAlign::Left);
  return pill;
}

void SetupCamera(engine::Engine& e) {
  // Fog and background share the sky colour, so distant parts of the set fade into the backdrop.
  // The camera stands about 27 from the bear and fog begins at 35, so the bear stays clear.
  ApplyPalette(e, {.sky = kSky,
                   .lightDirection = {-0.35f, -0.75f, 0.55f},
                   .light = Color::Hex(0xFFF1DE),
                   .ambient = Color::Hex(0xD6B6A8),
                   .fog = kSky,
                   .fogStart = 35,
                   .fogEnd = 170});
  GameObject& camObj = e.CreateObject("Main Camera");
  camObj.SetTag(engine::Camera::kMainCameraTag);
  camObj.transform().SetPosition({0, 0.5f, -26.8f});
  auto& cam = camObj.AddComponent<engine::Camera>();
  cam.fieldOfView = 50;
  cam.backgroundColor = kSky;
  cam.farClipPlane = 400;
  camObj.AddComponent<CameraControl>();
}

}  // namespace

// Builds everything in the menu and wires it up. The controller's OnCreate searches for objects by
// name and reads the references given at the end, so it must not run before this function is done.
// Renaming an object here can silently disconnect it.
void BuildMenuScene(engine::Engine& e, const ClipLibrary&) {
  SetupCamera(e);
  menu_props::BuildSet(e, kPodiumTop);
  // The same spot as the resting target in AdaptLogo, so the logo does not drift when the menu
  // opens.
  GameObject& logo = menu_props::BuildLogo(e, {0, 8, 0});

  // The bear on its podium; its parent carries the bear's sound, its holder the skin pop.
  GameObject& bearParent = e.CreateObject("Bear Parent");
  // The 0.9 is in the bear's own units, hence the scale: -4.1 + 0.9 * 3.2 puts the parent at y
  // -1.22.
  bearParent.transform().SetPosition({0, kPodiumTop + 0.9f * kBearScale, 0});
  bearParent.transform().SetLocalScale(Vec3(kBearScale));
  bearParent.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.traceName = "bear"});
  // An extra level between parent and bear: the pop ends at scale 1, which would undo the parent's
  // 3.2, and the bear's own clips stay free of it.
  GameObject& holder = e.CreateObject("Bear Holder", &bearParent);
  auto pop = engine::TweenDef::Scale({1.22f, 0.8f, 1.22f}, {1, 1, 1}, 0.45f);
  pop.ease = engine::Ease::OutBack;
  pop.playOnStart = false;
  auto& skinTween = holder.AddComponent<engine::Tween>(pop);
  GameObject& bear = BuildCubeBear(e, &holder, {.withAudioSource = false});
  // OnCreate chooses which entrance to play, so no clip may start by itself.
  bear.GetComponent<engine::Animation>()->playAutomatically = false;
  GameObject& sparkles = menu_props::BuildSparkles(e, &bearParent);
  // Local units under the parent's scale: the -0.6 becomes 1.92 world units towards the camera.
  sparkles.transform().SetLocalPosition({0, 0.2f, -0.6f});

  GameObject& menuObj = e.CreateObject("MainMenu");
  auto& menu = menuObj.AddComponent<MainMenu>();
  // The handlers keep this reference and test it, so a press after the menu is gone does nothing.
  // The pressed object is passed on because the controller tells buttons apart by name.
  engine::Ref<MainMenu> m(&menu);
  auto action = [m](GameObject& o) {
    if (m) m->GUI_ButtonAction(o);
  };
  auto showPanel = [m](GameObject& o) {
    if (m) m->GUI_Button_ShowPanel(o);
  };
  auto loadLevel = [m](GameObject& o) {
    if (m) m->GUI_LoadLevel(o);
  };

  // Must be a child called UI: OnCreate sets its scaler for tall displays and copies the match to
  // the canvas below.
  GameObject& uiRoot = ui::MakeCanvas(e, "UI", &menuObj, 0, 0.5f);
  // A purchase's confetti bursts from the card's lower half, on a canvas in front of the sheets.
  GameObject& front = ui::MakeCanvas(e, "Celebration Canvas", &menuObj, 5, 0.5f);
  GameObject& confettiSpawn = ui::MakeGroup(e, "Confetti Spawn", &front, {0, -160}, {10, 10});

  // The totals under the logo, the skin button by the bear, the three main buttons below it.
  Counter(e, "Total Pill", "Total Text", &uiRoot, {-150, 252}, ui::IconTexture(e, ui::Icon::Trophy),
          colors::kGold);
  Counter(e, "Credits Pill", "CreditCount Text", &uiRoot, {150, 252}, art::CoinIcon(e), Color::White());
  ui::MakeButton(e, "Skin Button", &uiRoot, {232, -200}, {104, 104}, colors::kPink, ui::Icon::Heart, "",
                 [m](GameObject&) {
                   if (m) m->ChangeBearSkin();
                 });
  GameObject& row = ui::MakeGroup(e, "Main Buttons", &uiRoot, {0, -450}, {720, 160});
  row.AddComponent<menu_props::ButtonRowSlide>().menu = m;
  ui::MakeButton(e, "Button_Leaderboard", &row, {-232, 0}, {140, 140}, colors::kGold, ui::Icon::Trophy, "",
                 showPanel);
  ui::InkFor(ui::MakeButton(e, "Button_GameList", &row, {0, 0}, {260, 150}, colors::kAccent, ui::Icon::Play,
                            "play", showPanel, 56),
             colors::kAccent);
  ui::MakeButton(e, "Button_Setup", &row, {232, 0}, {140, 140}, kLavender, ui::Icon::Gear, "", showPanel);

  // Settings, with the quit button on its own strip below.
  Sheet setup = MakeSheet(e, "Setup Panel", "Panel_Setup", &uiRoot, {600, 800}, "settings", action);
  GameObject* s = setup.sheet;
  // OnCreate looks for this button and the next by name and takes their Icon child, which is
  // greyed when muted.
  ui::MakeButton(e, "Audio Button", s, {-190, 190}, {160, 140}, colors::kBlue, ui::Icon::Speaker, "", action);
  ui::MakeButton(e, "Music Button", s, {0, 190}, {160, 140}, colors::kPink, ui::Icon::Note, "", action);
  ui::MakeButton(e, "NightMode Button", s, {190, 190}, {160, 140}, Color::Hex(0x7C6FD0), ui::Icon::Moon, "",
                 action);
  GameObject& gfx = ui::MakeButton(e, "Graphics Button", s, {0, 40}, {540, 116}, colors::kAccent,
                                   ui::Icon::Graphics, "quality", action, 55);
  ui::InkFor(gfx, colors::kAccent);
  // ApplyGraphicsMode rewrites this label, which OnCreate finds under the new name. Without the
  // renaming it would keep saying quality.
  if (GameObject* label = gfx.FindChild("Label")) label->SetName("Graphics Text");
  // Two buttons of 266 at x -137 and 137 fill the same 540 as the graphics button, with a gap of 8
  // between them.
  ui::InkFor(ui::MakeButton(e, "Watch Opening Button", s, {-137, -102}, {266, 116}, colors::kGreen,
                            ui::Icon::Film, "opening", action, 36),
             colors::kGreen);
  ui::InkFor(ui::MakeButton(e, "Credits Button", s, {137, -102}, {266, 116}, colors::kGold, ui::Icon::Heart,
                            "credits", action, 36),
             colors::kGold);
  ui::MakeText(e, "Follow Caption", s, {0, -206}, {520, 50}, "follow us and rate", 32, colors::kSoftInk);
  const std::pair<const char*, ui::Icon> smalls[] = {{"SmallButton_Twitter", ui::Icon::Globe},
                                                     {"SmallButton_Youtube", ui::Icon::Video},
                                                     {"SmallButton_Reddit", ui::Icon::Question},
                                                     {"SmallButton_Rate", ui::Icon::Star}};
  // Read by the same index as the names above, so both lists need the same order and length.
  const Color smallColours[] = {colors::kBlue, colors::kPink, colors::kAccent, colors::kGold};
  // Centres at -195, -65, 65 and 195: a width of 108 on a step of 130 leaves 22 between.
  for (int i = 0; i < 4; ++i)
    ui::MakeButton(e, smalls[i].first, s, {-195.f + i * 130, -298}, {108, 108}, smallColours[i],
                   smalls[i].second, "", action);
  // A child of the canvas, not of the sheet, because it rises from below while the sheet comes
  // down.
  GameObject& quit = ui::MakeGroup(e, "Quit Panel", &uiRoot, {0, MainMenu::kBottomPanelHiddenY}, {420, 110});
  ui::InkFor(ui::MakeButton(e, "Quit Game Button", &quit, {0, 0}, {400, 100}, kQuitRed, ui::Icon::Quit,
                            "quit game", action, 40),
             kQuitRed);

  // Leaderboards, with the achievements strip below.
  Sheet board =
      MakeSheet(e, "Leaderboard Panel", "Panel_Leaderboard", &uiRoot, {600, 780}, "leaderboards", action);
  Picture(e, "Podium", board.sheet, {0, 100}, {396, 242}, art::PodiumArt(e));
  ui::MakeText(e, "Board Caption", board.sheet, {0, -92}, {520, 80}, "how do you rank?", 40, colors::kInk);
  ui::InkFor(ui::MakeButton(e, "Online Leaderboard Button", board.sheet, {0, -236}, {470, 120}, colors::kGold,
                            ui::Icon::Trophy, "leaderboards", action, 42),
             colors::kGold);
  GameObject& achievements =
      ui::MakeGroup(e, "Achievements Panel", &uiRoot, {0, MainMenu::kBottomPanelHiddenY}, {420, 110});
  ui::InkFor(ui::MakeButton(e, "Achievements Button", &achievements, {0, 0}, {400, 100}, colors::kGreen,
                            ui::Icon::Star, "achievements", action, 40),
             colors::kGreen);

  // The game list: seven pages of cards, page dots under them.
  Sheet list = MakeSheet(e, "GameList Panel", "Panel_GameList", &uiRoot, {640, 840}, "pick a game", action);
  // Changes the panel's scale only, so it can play without disturbing the slide, which works on
  // its position.
  auto listPop = engine::TweenDef::Scale({1.04f, 1.04f, 1}, {1, 1, 1}, 0.45f);
  listPop.ease = engine::Ease::OutBack;
  listPop.playOnStart = false;
  list.panel->AddComponent<engine::Tween>(listPop);
  GameObject& scrollObj = ui::MakeGroup(e, "Game List Scroll Rect", list.panel, {0, -14}, {640, 640});
  GameObject& content = ui::MakeGroup(e, "Content", &scrollObj, {0, 0}, {640, 640});
  // The starting page is provisional, as OnCreate sets it again. The page width has to equal the
  // 760 used to place the pages below.
  auto& scroll = scrollObj.AddComponent<engine::ScrollPages>(
      engine::ScrollPagesDef{.pageCount = 7, .pageWidth = 760, .startingPage = 1});
  std::vector<CardInfo> cards{RandomCard()};
  // Cards are placed by their number, page 6 at x 4560, so the catalogue's order does not matter.
  // The numbers must stay within 0 to 6, the range the controller searches and the page count
  // allows.
  for (const GameInfo& g : Games()) cards.push_back(GameCard(g));
  for (const CardInfo& info : cards) {
    GameObject& page = ui::MakeGroup(e, ("Page " + std::to_string(info.page)).c_str(), &content,
                                     {info.page * 760.f, 0}, {art::kCardWidth, art::kCardHeight});
    MakeCard(e, page, info, loadLevel);
  }
  GameObject& dotsObj = ui::MakeGroup(e, "Page Dots", list.panel, {0, -368}, {260, 30});
  auto& dots = dotsObj.AddComponent<menu_props::PageDots>();
  dots.pages = &scroll;
  // One dot for each page, in page order and centred: x runs from -102 to 102 in steps of 34.
  for (int i = 0; i < 7; ++i)
    dots.dots.push_back(
        Picture(e, "Dot", &dotsObj, {(i - 3) * 34.f, 0}, {18, 18}, art::Dot(e), Color::White())
            .GetComponent<engine::Image>());

  // The balance while a locked game is in view or a purchase counts down.
  // Dark enough that the refusal's red blink still reads (over 3:1).
  GameObject& credits = ui::MakePanel(e, "AvailableCredits Panel", &uiRoot,
                                      {0, MainMenu::kBottomPanelHiddenY}, {330, 100}, kBalanceInk);
  Picture(e, "Coin", &credits, {-112, 2}, {64, 64}, art::CoinIcon(e));
  // Has to be a direct child of the panel: OnCreate takes this text's parent as the panel to
  // slide.
  GameObject& creditText =
      ui::MakeText(e, "AvailableCredits Text", &credits, {30, 0}, {220, 80}, "0", 52, Color::White());
  auto punch = engine::TweenDef::Scale({1.2f, 1.2f, 1}, {1, 1, 1}, 0.35f);
  punch.ease = engine::Ease::OutBack;
  punch.playOnStart = false;
  credits.AddComponent<engine::Tween>(punch);

  // What the controller is given.
  menu.setupPanel = setup.panel;
  menu.quitPanel = &quit;
  menu.leaderboardPanel = board.panel;
  menu.achievementsPanel = &achievements;
  menu.gameListPanel = list.panel;
  menu.subTexture = BearLook::Of(e).skins;
  menu.playerMaterial = BearLook::Of(e).fur;
  menu.skinChangeTweenEffect = &skinTween;
  menu.skinChangeParticleEffect = sparkles.GetComponent<engine::ParticleSystem>();
  menu.cubeBearIntroController = &bear;
  menu.cubeBearParentObject = &bearParent;
  menu.logo = &logo;
  menu.availableCreditText = creditText.GetComponent<engine::Text>();
  menu.particleSpawnPos = &confettiSpawn;
  menu.confettisParticle = menu_props::UiConfettiPrefab();
}

}  // namespace moxel
