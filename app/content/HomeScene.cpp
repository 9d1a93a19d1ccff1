// "HomeScene": a sunny meadow with the talking unicorn, a big friendly tile for each section
// that is built, the About button (behind the parental gate) and the music button. The About
// panel and the music modal are templates that HomepageManager opens.
//
// The meadow and the mascot live in the world (drawn under the UI); the tiles, buttons, panels
// and the modal are UI on top of them.
#include <memory>
#include <string>
#include <vector>

#include "app/content/AmbientProps.h"
#include "app/content/AssetPaths.h"
#include "app/content/GrownUpsPanelBuilder.h"
#include "app/content/HomeSounds.h"
#include "app/content/Palette.h"
#include "app/content/ParentalGate.h"
#include "app/content/PrivacyPolicyCard.h"
#include "app/content/SampleCast.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/homepage/AboutManager.h"
#include "app/homepage/HomepageManager.h"
#include "app/homepage/HomepageUnicorn.h"
#include "app/homepage/JustMusic.h"
#include "app/homepage/NoSpeakersSign.h"
#include "app/shell/EscapeButton.h"
#include "app/shell/HomepageNavigation.h"
#include "app/shell/SplashManager.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedRectSprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace pb;

namespace {

// BuildMeadow sets no view size on the camera, so this has to agree with the camera's own default.
constexpr float kPixelsPerUnit = kReferenceHeight / 10.0f;  // the camera shows 10 units of height
// The camera sits at the origin, which is the middle of the reference screen.
constexpr Vec2 kScreenCentre{kReferenceWidth / 2, kReferenceHeight / 2};

// One home tile. The scene string is the key the scene was registered under: BuildTiles looks it
// up, names the tile node after it and passes it on for navigation.
struct Section {
    const char* scene;
    const char* label;
    bool isFree;
};

// The sections in the order the home screen shows them.
const Section kSections[] = {
    {"Instruments", N_("Instruments"), true}, {"Melody", N_("Melody"), true},
    {"PlayAlong", N_("Play Along"), true},    {"PianoKey", N_("Piano Keys"), true},
    {"Composer", N_("Composer"), true},       {"Lullaby", N_("Lullaby"), true},
    {"MoreGames", N_("Games"), true},         {"Games", N_("Arcade"), true},
};

// World position of a reference-screen point.
Vec3 World(float x, float y) {
    // The middle of the reference screen becomes the origin, and a point kPixelsPerUnit to the
    // right of it becomes x = 1. Depth stays 0, so what covers what is decided by sortingOrder.
    return {(x - kScreenCentre.x) / kPixelsPerUnit, (y - kScreenCentre.y) / kPixelsPerUnit, 0};
}

// A soft ellipse in the world, given in screen pixels: centre and size.
void Blob(SceneNode* parent, const std::string& name, Vec2 centre, Vec2 size, Color color, int order) {
    // Made once and shared by every blob. It is a copy of the circle sprite, so the changed
    // pixelsPerUnit doesn't reach other users of the original.
    static const std::shared_ptr<Sprite> circle = [] {
        auto s = std::make_shared<Sprite>(*RoundedRectSprite::Circle(256));
        s->pixelsPerUnit = 256;  // one unit across; the node's scale sizes it
        return s;
    }();
    SceneNode* n = SceneNode::Create(name, parent);
    // A local position equals a world position here because the Meadow parent is left at the
    // origin, unscaled. Give the parent an offset and every blob moves with it.
    n->transform().SetLocalPosition(World(centre.x, centre.y));
    n->transform().SetLocalScale({size.x / kPixelsPerUnit, size.y / kPixelsPerUnit, 1});
    auto* r = n->AddComponent<SpriteRenderer>();
    r->sprite = circle;
    r->color = color;
    r->sortingOrder = order;
}

// Builds the camera and the scenery behind the UI. The sorting orders run from back to front: sun
// glow 0, sun 1, clouds 2, hills 3 and 4, flowers 5 and 6. The unicorn's 10 stays above them all.
void BuildMeadow() {
    auto* camera = SceneNode::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = Palette::Sky;

    SceneNode* meadow = SceneNode::Create("Meadow");
    Blob(meadow, "Sun Glow", {610, 900}, {330, 330}, Color::Hex(0xFFF6D5, 0.8f), 0);
    Blob(meadow, "Sun", {610, 900}, {240, 240}, Palette::Sun, 1);
    // Two clumps of three overlapping ellipses read as two clouds. The right clump covers part of
    // the sun, as its order is higher.
    const Vec2 clouds[] = {{250, 830}, {330, 860}, {410, 825}, {700, 800}, {770, 825}, {840, 795}};
    for (int i = 0; i < 6; ++i)
        Blob(meadow, "Cloud " + std::to_string(i), clouds[i], {190, 120}, Color(1, 1, 1, 0.92f), 2);
    // The hills are ellipses centred below the bottom edge, so just their tops show: this one
    // peaks at -40 + 380 = 340, the front one at -120 + 350 = 230.
    Blob(meadow, "Hill Back", {1500, -40}, {1700, 760}, Palette::Grass, 3);
    Blob(meadow, "Hill Front", {300, -120}, {1500, 700}, Palette::Mint, 4);
    // Flowers dotted over the hills.
    const Vec2 flowers[] = {{120, 150}, {560, 90}, {760, 190}, {1740, 230}, {1860, 120}, {1300, 60}};
    // Paired with the flowers by index; both lists and the loop's count of 6 must change together.
    const Color petals[] = {Palette::Berry,  Palette::Sun,   Palette::Grape,
                            Palette::Orange, Palette::Berry, Palette::White};
    for (int i = 0; i < 6; ++i) {
        Blob(meadow, "Flower " + std::to_string(i), flowers[i], {44, 44}, petals[i], 5);
        Blob(meadow, "Flower Heart " + std::to_string(i), flowers[i], {16, 16}, Palette::Cream, 6);
    }
    // A little penguin on the hill that hops and squeaks when tapped.
    const Vec2 penguinAt = Vec2{1640, 20} - kScreenCentre;
    // The position and the size of 190 are in screen pixels, and the last argument scales them to
    // world units.
    AmbientProps::SoundCharacter(meadow, "Squeaky Penguin", "penguin", penguinAt, 190, HomeSounds::Giggle(),
                                 1 / kPixelsPerUnit);
}

// The mascot: a unicorn puppet standing on the front hill, talking with its voice clips.
HomepageUnicorn* BuildUnicorn() {
    // Makes the voice, the talking logic and the visible puppet, and returns the component so that
    // BuildHome can add a tap area and share its audio source.
    SceneNode* manager = SceneNode::Create(HomepageManager::UnicornManagerName);
    auto* voice = manager->AddComponent<AudioSource>();
    voice->SetPlayOnAwake(false);
    auto* unicorn = manager->AddComponent<HomepageUnicorn>();
    unicorn->audioSource = voice;
    // VoiceLines returns one entry per name, with null for a clip that can't be loaded, so index i
    // in the sounds still belongs to greeting i.
    unicorn->greetingsSounds = HomeSounds::VoiceLines(unicorn->greetings);
    unicorn->randomTalksSounds = HomeSounds::VoiceLines(unicorn->randomTalks);
    unicorn->tapSound = HomeSounds::Giggle();

    SceneNode* figure = SceneNode::Create("Unicorn", manager);
    figure->transform().SetLocalPosition(World(300, 150));
    figure->transform().SetLocalScale({1.75f, 1.75f, 1});
    auto* puppet = figure->AddComponent<Puppet>();
    std::string file = AssetPaths::Find("characters/unicorn.json");
    // A missing file and one that fails to load end the same way, with the built-in character. The
    // puppet therefore has its skeleton data before MascotTapArea measures it.
    if (file.empty() || !puppet->LoadSkeleton(file))
        puppet->SetSkeletonData(CharacterKit::Build(SampleCast::Unicorn()));
    puppet->startingAnimation = "idle";
    puppet->meshRenderer().sortingOrder = 10;
    unicorn->puppet = puppet;
    return unicorn;
}

// A target the child can tap on the mascot: invisible, over where it stands (its posed bounds
// in screen pixels, with room for small fingers), under the tiles.
void MascotTapArea(SceneNode* panel, HomepageUnicorn* unicorn) {
    // Needs the finished puppet, and a panel that already holds its tiles.
    Puppet* puppet = unicorn->puppet.Get();
    Rect bounds;
    // A tick of zero poses the skeleton without moving the animation on, so that the bounds can be
    // measured.
    puppet->Tick(0);
    // Without bounds there is no tap area; the rest of the home screen is built as usual.
    if (!puppet->GetBounds(bounds)) return;
    const float pad = 30;
    // The reverse of World(): units back to pixels, then the centre added, so a corner at the
    // origin lands mid-screen. The padding goes on both sides, so 100 pixels of width become 160.
    const Vec2 at = Vec2{bounds.x, bounds.y} * kPixelsPerUnit + kScreenCentre;
    const Rect screen{at.x - pad, at.y - pad, bounds.width * kPixelsPerUnit + 2 * pad,
                      bounds.height * kPixelsPerUnit + 2 * pad};
    // Fully transparent, but still there to receive taps.
    Image* area = UiKit::Panel(panel, "Unicorn Tap Area", screen, Color(1, 1, 1, 0), 0);
    // First among its siblings means beneath them: where the area and a tile overlap, the tile
    // gets the tap.
    area->node()->SetAsFirstSibling();
    auto* button = area->node()->AddComponent<Button>();
    // No press effect, so the invisible image stays invisible when touched.
    button->transition = Selectable::Transition::None;
    button->onClick.AddBinding(unicorn, &HomepageUnicorn::OnTapped);
}

// Two beamed eighth notes in white, drawn inside `face` (a square button of side d).
void NoteIcon(SceneNode* face, float d) {
    // Every measure is a fraction of d, so the icon scales with its button. For d = 170 a head is
    // about 44 high and 51 wide, and a stem 12 wide.
    const float head = d * 0.26f, stem = d * 0.07f;
    const Vec2 heads[] = {{d * 0.22f, d * 0.2f}, {d * 0.58f, d * 0.28f}};
    for (int i = 0; i < 2; ++i) {
        Vec2 h = heads[i];
        UiKit::Panel(face, "Note Head", {h.x, h.y, head * 1.15f, head}, Palette::White, head / 2)
            ->raycastTarget = false;
        // Each stem stands at the right edge of its head and starts at half the head's height. Its
        // length is worked out from there, so both stems end at 0.76 d although the second head
        // sits higher.
        UiKit::Panel(face, "Note Stem",
                     {h.x + head * 1.15f - stem, h.y + head / 2, stem, d * 0.76f - (h.y + head / 2)},
                     Palette::White, 0)
            ->raycastTarget = false;
    }
    // Runs from the left edge of the first stem to the right edge of the second, 0.43 d in all.
    // Its top, 0.66 d + 0.1 d, meets the stem ends.
    UiKit::Panel(face, "Note Beam",
                 {heads[0].x + head * 1.15f - stem, d * 0.66f, heads[1].x - heads[0].x + stem, d * 0.1f},
                 Palette::White, 0)
        ->raycastTarget = false;
}

// The music modal: a card with the transport buttons and the three duration options. The
// option shown with its "NoSelected" ring is the chosen one.
std::unique_ptr<SceneNode> BuildMusicModal() {
    auto root = SceneNode::CreateDetached("Baby Music Modal");
    // This modal carries its own canvas, unlike the About panel, which is stretched into a parent.
    // The root therefore gets its RectTransform here, before the canvas components.
    root->UseTransform<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 50;  // over the home canvas, under the ads
    root->AddComponent<CanvasScaler>();
    SceneNode* modal = root.get();
    UiKit::Backdrop(modal, "Shade", Palette::Shade);
    // The same size as the card but 20 lower, so a strip shows under the card's bottom edge.
    UiKit::Panel(modal, "Card Shadow", {310, 110, 1300, 860}, Color(0, 0, 0, 0.2f), 90)->raycastTarget =
        false;
    UiKit::Panel(modal, "Card", {310, 130, 1300, 860}, Palette::Cream, 90);
    UiKit::Label(modal, "Title", "Music Time", {310, 820, 1300, 130}, 100, Palette::Grape);
    UiKit::Label(modal, "Subtitle", "Soft songs to listen to. How long shall they play?",
                 {310, 730, 1300, 90}, 44, Palette::Ink, false);

    auto* player = modal->AddComponent<JustMusic>();
    // The songs are requested when the template is built, not when Play is pressed, so some may
    // still be rendering. A tune that can't be read is left out, which makes the list shorter.
    player->audioClips = HomeSounds::MusicClips();

    // Duration options in a row; each carries its mark.
    struct Option {
        const char* name;
        const char* label;
        Color color;
    };
    const Option options[] = {{"Until Stopped", N_("Always"), Palette::Ocean},
                              {"Five Minutes", N_("5 min"), Palette::Mint},
                              {"Fifteen Minutes", N_("15 min"), Palette::Orange}};
    // Pointers to the three separate handles, so the loop can fill them by index. The options
    // table has to keep the same order.
    Handle<SceneNode>* slots[] = {&player->selectionOne, &player->selectionTwo, &player->selectionThree};
    for (int i = 0; i < 3; ++i) {
        // The options start at x 400, 780 and 1160; the last ends at 1500, inside the card's edge
        // at 1610.
        const float w = 340, h = 190, x = 400 + i * (w + 40), y = 470;
        Button* b =
            UiKit::BigButton(modal, options[i].name, options[i].label, {x, y, w, h}, options[i].color, 64);
        // A white ring around the chosen option.
        SceneNode* mark = UiKit::Node(b->node(), JustMusic::NoSelectedName, {-14, -14, w + 28, h + 28});
        // The slot filled below holds the button's node, not the ring. The ring hangs under that
        // button and takes its name from JustMusic's constant, so keep both the parent and the
        // name.
        auto* ring = mark->AddComponent<Image>();
        ring->sprite = RoundedRectSprite::Get(160, 160, 70, Color::White(), 12);
        ring->type = Image::Type::Sliced;
        ring->color = Palette::Grape;
        ring->raycastTarget = false;
        *slots[i] = b->node();
    }

    // Transport: play and pause share a place (one shows at a time), stop beside them.
    player->playButton =
        UiKit::RoundButton(modal, "Play Button", "Play", {820, 300}, 220, Palette::Berry, 56);
    // Option and transport buttons are handed to JustMusic without a click binding here; the close
    // button is the one bound in this function.
    player->pauseButton =
        UiKit::RoundButton(modal, "Pause Button", "Pause", {820, 300}, 220, Palette::Grape, 50);
    player->stopButton =
        UiKit::RoundButton(modal, "Stop Button", "Stop", {1100, 300}, 220, Palette::SkyDeep, 56);
    // The shadow of the pause button stays with the play button's, so hide its own.
    for (SceneNode* child : modal->children())
        if (child->name() == "Pause Button Shadow") child->SetActive(false);

    Button* close =
        UiKit::RoundButton(modal, "Close Button", "\xC3\x97", {1560, 920}, 150, Palette::Berry, 100);
    close->onClick.AddBinding(player, &JustMusic::OnCloseModal);
    close->node()->AddComponent<EscapeButton>();
    return root;
}

// One help entry: a header the child (or parent) taps and the body it opens.
void HelpEntry(SceneNode* list, AboutManager* about, int index, const char* question, const char* answer) {
    // Adds two siblings to the list, a header and its body. Index 2 gives "Help 3" and "Help Body
    // 3". Both start at 0, 0 because the list's layout group places them.
    SceneNode* header =
        UiKit::Node(list, std::string("Help ") + std::to_string(index + 1), {0, 0, 1200, 110});
    Button* b =
        UiKit::BigButton(header, "Header", question, {0, 10, 1200, 96}, Palette::Tiles[index % 8], 44);
    b->onClick.AddBinding<AboutManager>(
        about, std::function<void(AboutManager*)>([index](AboutManager* a) { a->OnAccordianClick(index); }));
    SceneNode* body =
        UiKit::Node(list, std::string("Help Body ") + std::to_string(index + 1), {0, 0, 1200, 150});
    UiKit::Panel(body, "Panel", {20, 10, 1160, 136}, Palette::White, 30)->raycastTarget = false;
    UiKit::Label(body, "Text", answer, {50, 10, 1100, 136}, 36, Palette::Ink, false);
    // The header reports its index and the body is appended, so entries must be added as 0, 1, 2
    // and so on. Out of order, a header would refer to another entry's body.
    about->accordianItems.push_back(body);
}

// Builds the tabs, the two content areas and the links around one AboutManager on the root. Both
// contents are created in the same part of the card and handed to the manager at the end.
std::unique_ptr<SceneNode> BuildAboutPanel() {
    auto root = SceneNode::CreateDetached("About Panel");
    UiKit::Stretch(root.get());
    SceneNode* panel = root.get();
    auto* about = panel->AddComponent<AboutManager>();
    UiKit::Backdrop(panel, "Backdrop", Palette::Sky);
    UiKit::Panel(panel, "Card", {180, 60, 1560, 900}, Palette::Cream, 80);

    // The reference captures are fine because the lambda is called just within this function; the
    // click binding keeps the manager and the method pointer, not the lambda.
    auto tab = [&](const char* name, const char* label, Rect r, Color c, void (AboutManager::*fn)()) {
        UiKit::BigButton(panel, name, label, r, c, 52)->onClick.AddBinding(about, fn);
    };
    tab("About Tab", N_("About"), {560, 850, 380, 130}, Palette::Grape, &AboutManager::ShowAboutContent);
    tab("Help Tab", N_("Help"), {980, 850, 380, 130}, Palette::Ocean, &AboutManager::ShowHelpContent);
    Button* back =
        UiKit::RoundButton(panel, "Back Button", "\xE2\x86\x90", {190, 950}, 150, Palette::Berry, 90);
    back->onClick.AddBinding(about, &AboutManager::GoBack);
    back->node()->AddComponent<EscapeButton>();
    // Asking for these templates builds them now if the library doesn't have them yet, so the
    // About panel brings both along.
    about->grownUpsPanel = GrownUpsPanelBuilder::Template();
    about->privacyCard = PrivacyPolicyCard::Template();

    // A string macro that the build must define. The link paths begin with a slash, so the host
    // must not end with one.
    const std::string host = PLAYBAND_POLICY_HOST;
    SceneNode* aboutContent = UiKit::Node(panel, "About Content", {180, 60, 1560, 760});
    // Positions from here on are relative to the content node: y 650 here is 710 in the panel.
    UiKit::Label(aboutContent, "Title", "Playband", {0, 650, 1560, 110}, 96, Palette::Berry);
    UiKit::Label(
        aboutContent, "Body",
        "A music playground for little ones: instruments to tap, melodies, play-along bands, piano keys "
        "to catch, a composer with a voice recorder, a lullaby, little games, and soft songs on a timer "
        "in Music Time. No "
        "accounts, no chats; the few ads are chosen for children. Volumes, ads and the internet are "
        "set under \"Grown-ups\". Escape goes back, F11 is full screen.",
        {120, 375, 1320, 250}, 34, Palette::Ink, false);
    UiKit::BigButton(aboutContent, "Grown-ups Button", "Grown-ups", {190, 255, 580, 105}, Palette::Grape, 50)
        ->onClick.AddBinding(about, &AboutManager::ShowGrownUpsPanel);
    UiKit::BigButton(aboutContent, "Policy Here Button", "Read the policy here", {790, 255, 580, 105},
                     Palette::Berry, 44)
        ->onClick.AddBinding(about, &AboutManager::ShowPrivacyPolicyHere);
    Text* noBrowser =
        UiKit::Label(aboutContent, "No Browser Note",
                     "No web browser opened. Tap \"Read the policy here\" to read it in the app.",
                     {160, 20, 1240, 60}, 34, Palette::Berry, false);
    about->noBrowserNote = noBrowser->node();
    struct Link {
        const char* name;
        const char* label;
        const char* path;
        Color color;
    };
    const Link links[] = {{"Website Link", N_("Our website"), "/", Palette::Mint},
                          {"Privacy Link", N_("Privacy policy"), "/privacy-policy.html", Palette::Orange},
                          {"Contact Link", N_("Write to us"), "/contact.html", Palette::SkyDeep}};
    // Links start at x 190, 600 and 1010, each 370 wide with 40 between them.
    for (int i = 0; i < 3; ++i) {
        // The lambda copies the address, because this string ends with the loop pass.
        std::string url = host + links[i].path;
        UiKit::BigButton(aboutContent, links[i].name, links[i].label, {190 + i * 410.f, 90, 370, 140},
                         links[i].color, 46)
            ->onClick.AddBinding<AboutManager>(
                about, std::function<void(AboutManager*)>([url](AboutManager* a) { a->OpenLink(url); }));
    }

    SceneNode* help = UiKit::Node(panel, "Help Content", {360, 80, 1200, 740});
    auto* layout = help->AddComponent<VerticalLayoutGroup>();
    // With control and expansion off, entries keep the heights from HelpEntry. Four headers, one
    // open body and the spacing take 440 + 150 + 24 = 614 of the 740 available; a second open body
    // would need 770.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->spacing = 6;
    HelpEntry(help, about, 0, N_("How do I play?"),
              N_("Tap a picture on the home screen. Every section has a back button to come home."));
    // Said as it is: without speakers no volume will help.
    const bool noSpeakers = AudioMixer::Get().outputMissing();
    HelpEntry(help, about, 1, N_("Why is there no sound?"),
              noSpeakers
                  ? N_("No speakers or headphones were found when Playband started. Plug some in and start "
                       "Playband again.")
                  : N_("Check the volume of the device, and the volumes and mute in \"Grown-ups\" on the "
                       "About page. Music Time pauses the home music while it plays."));
    HelpEntry(
        help, about, 2, N_("How does the music timer work?"),
        N_("Choose Always, 5 or 15 minutes and press Play. The music fades out gently when the time is up."));
    HelpEntry(help, about, 3, N_("Where are the recordings?"),
              N_("Songs recorded in the composer stay on this device, in the app's own folder."));
    about->aboutContent = aboutContent;
    about->helpContent = help;
    return root;
}

// Lays out one tile for each section whose scene is registered, in list order, and centres each
// row in the space right of the mascot.
void BuildTiles(SceneNode* panel) {
    // Pointers into the constant table, so they stay valid.
    std::vector<const Section*> built;
    for (const Section& s : kSections)
        if (Engine::Current().scenes().Has(s.scene)) built.push_back(&s);

    // Up to four tiles a row on the right of the mascot, big enough for a small hand.
    SceneNode* tiles = UiKit::FillNode(panel, "Tiles");
    const float w = 300, h = 240, gap = 36, left = 570, right = 1880;
    // Rows are 276 apart. Up to eight tiles start at y 560 and 284; a third row needs the higher
    // start and gives 640, 364 and 88.
    const float rowsTop = built.size() > 8 ? 640 : 560;
    for (size_t i = 0; i < built.size(); ++i) {
        // The last row may be shorter. The unsigned subtraction can't wrap, since row * 4 is at
        // most i, which is below the size.
        size_t row = i / 4, inRow = std::min<size_t>(4, built.size() - row * 4), col = i % 4;
        float rowWidth = inRow * w + (inRow - 1) * gap;
        // A full row is 4 * 300 + 3 * 36 = 1308 wide and starts at 571. A row of two is 636 wide
        // and starts at 907.
        float x = left + (right - left - rowWidth) / 2 + col * (w + gap);
        float y = rowsTop - row * (h + gap);
        Button* b = UiKit::BigButton(tiles, std::string(built[i]->scene) + " Tile", built[i]->label,
                                     {x, y, w, h}, Palette::Tiles[i % std::size(Palette::Tiles)], 46);
        // The navigation component on the tile's own node carries the scene name, so the click
        // binding needs no captured data.
        auto* nav = b->node()->AddComponent<HomepageNavigation>();
        nav->sceneName = built[i]->scene;
        nav->isFree = built[i]->isFree;
        b->onClick.AddBinding(nav, &HomepageNavigation::GoToScene);
    }
}

// Order matters here: the unicorn comes before its tap area, the tiles before that area is put
// beneath them, and the manager after the objects it refers to.
void BuildHome() {
    BuildMeadow();
    HomepageUnicorn* unicorn = BuildUnicorn();

    auto* music = SceneNode::Create("Home Music")->AddComponent<AudioSource>();
    // A tune that can't be read gives null, and the source is then left without a clip. A clip
    // that is returned may still be rendering.
    if (auto clip = HomeSounds::HomeMusic()) music->SetClip(clip);
    music->SetLoop(true);
    music->SetGroup(AudioGroup::Music);
    // Applied to a clip already levelled to a peak of at most 0.45, which leaves about 0.16 before
    // any mixer volume.
    music->SetVolume(0.35f);

    SceneNode* canvas = UiKit::MainCanvas();
    ParentalGate::AddTo(canvas);
    SceneNode* panel = UiKit::FillNode(canvas, "Main Panel");
    UiKit::Label(panel, "Title", "Playband", {600, 850, 1300, 170}, 140, Palette::White);
    BuildTiles(panel);
    MascotTapArea(panel, unicorn);

    auto* home = SceneNode::Create("Homepage Manager")->AddComponent<HomepageManager>();
    home->mainPanel = panel;
    home->mainCanvas = canvas;
    home->homeAudioSource = music;
    // The manager and the unicorn share this one source, so a change made to it by either affects
    // both.
    home->talkingAudioSource = unicorn->audioSource;
    // The key matches the root name given in the builder. The template is prepared with the scene,
    // before anyone taps About.
    home->aboutPanel = TemplateLibrary::GetOrBuild("About Panel", BuildAboutPanel);
    home->babyMusicModal = TemplateLibrary::GetOrBuild("Baby Music Modal", BuildMusicModal);

    // For grown-ups, small and out of the way; music big and bright.
    UiKit::RoundButton(panel, "About Button", "i", {90, 990}, 110, Palette::SkyDeep, 64)
        ->onClick.AddBinding(home, &HomepageManager::ShowAboutPanel);
    Button* musicButton = UiKit::RoundButton(panel, "Music Button", "", {1810, 960}, 170, Palette::Grape);
    musicButton->onClick.AddBinding(home, &HomepageManager::ShowBabyMusicModal);
    // The size must equal the button's diameter above, or the note sits off centre.
    NoteIcon(musicButton->node(), 170);

    // For grown-ups: a small sign when the sound has nowhere to go.
    SceneNode* sign =
        UiKit::Panel(panel, "No Speakers Sign", {170, 950, 420, 80}, Color(1, 1, 1, 0.85f), 40)->node();
    UiKit::Label(sign, "Text", "No speakers found", {0, 0, 420, 80}, 36, Palette::Berry);
    // The sign is built whether or not an output was found; the component on its node goes with
    // it.
    sign->AddComponent<NoSpeakersSign>();
}

}  // namespace

// Stores the builder without running it. The section scenes must be registered before the home
// scene is built, because BuildTiles checks for them at that moment.
void RegisterHomeScene(Engine& engine) {
    engine.scenes().Register("HomeScene", BuildHome);
}
