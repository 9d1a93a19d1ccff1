// The family's language: every text the app shows comes from the catalog of the chosen language
// (none left in English where a translation exists, none empty), German labels fit their
// buttons on the screens a parent meets first, the grown-ups' choice is saved and shows at once,
// and the mascot speaks the language at the loudness of its English lines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>
#include <set>

#include "app/cloud/AdultManager.h"
#include "app/content/AssetPaths.h"
#include "app/content/HomeSounds.h"
#include "app/grownups/AppLanguage.h"
#include "app/grownups/GrownUpSettings.h"
#include "app/shell/SceneNavigator.h"
#include "engine/audio/ClipLoudness.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Catalog.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

// Only ASCII letters count, and the bytes of a UTF-8 sign such as "×" all lie outside both ranges,
// so a label made of signs or digits alone needs no catalog entry.
bool HasLetter(const std::string& s) {
    // As the extraction of the .pot sees it: "×", "←" and "0" are not words.
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Every text label of the live scene (inactive ones too) and of the templates built so far.
std::vector<Text*> AllTexts() {
    std::vector<Text*> all = SceneNode::FindObjectsOfType<Text>(true);
    // Templates are walked apart from the live scene, so the texts of a panel are checked even
    // when no test has opened it.
    for (SceneNode* t : TemplateLibrary::All()) {
        auto inside = t->GetComponentsInChildren<Text>(true);
        all.insert(all.end(), inside.begin(), inside.end());
    }
    return all;
}

// Climbs the parents and puts each name in front, so a "Text" under "Accept" under "Panel" reads
// "Panel/Accept/Text". It serves the failure messages, where many nodes may share a name.
std::string PathOf(const SceneNode* n) {
    std::string path = n->name();
    for (const SceneNode* p = n->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class Language : public AppTest {
  protected:
    void Speak(const std::string& code) { AppLanguage::Use(engine, code); }
    // Every scene built once, its templates with it.
    void VisitEveryScene(const std::function<void(const std::string&)>& check) {
        // The ASSERT below leaves only this helper, not the test that called it: after a scene
        // that fails to load, the remaining ones go unvisited and the test is reported as failed.
        Launch();
        for (const std::string& name : engine.scenes().names()) {
            ASSERT_TRUE(engine.scenes().LoadSceneNow(name)) << name;
            // The frames give the scene's components the chance to fill in their texts before the
            // check reads them.
            runner.Step(2);
            check(name);
        }
    }
    // Being a member of the derived fixture, it is built after the engine of the base and
    // destroyed before it.
    HeadlessAudioDevice audio{engine, false};
};

TEST_F(Language, EveryLabelGoesThroughTheCatalog) {
    // English: a text a builder gave with a word in it must be in the catalogs, or it stays
    // English in every language.
    Catalog german;
    // A catalog of the test's own, used only for lookups; the app itself is not switched to German
    // here.
    ASSERT_TRUE(german.Use(Paths::LocaleDir(), "de"));
    VisitEveryScene([&](const std::string& scene) {
        for (Text* t : AllTexts())
            if (HasLetter(t->msgid)) {
                // The msgid is looked up, not the shown text. A label without a msgid has no
                // letter in it and is passed over here; EachLanguage checks those by what they
                // show.
                EXPECT_TRUE(german.Has(t->msgid))
                    << scene << ": " << PathOf(t->node()) << " \"" << t->msgid << "\"";
            }
    });
}

// WithParamInterface is added beside Language because the fixture already derives from AppTest;
// the parameter is the language code.
class EachLanguage : public Language, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachLanguage, EveryTextShownIsTranslatedAndNoneIsEmpty) {
    const std::string code = GetParam();
    Catalog catalog;
    ASSERT_TRUE(catalog.Use(Paths::LocaleDir(), code));
    // The language is set before the visit launches the app, so the scenes are built in it and not
    // relabelled afterwards.
    Speak(code);
    VisitEveryScene([&](const std::string& scene) {
        for (Text* t : AllTexts()) {
            const std::string where = scene + ": " + PathOf(t->node()) + " \"" + t->text + "\"";
            if (!t->msgid.empty()) {
                // The expected words come from the separately loaded catalog, so a label whose
                // text was replaced at run time while it kept its msgid fails too.
                EXPECT_FALSE(t->text.empty()) << where;
                EXPECT_EQ(t->text, catalog.Lookup(t->msgid)) << where;
            }
            // Texts set at run time too: an English text with a translation must not show.
            if (catalog.Has(t->text)) {
                // The shown text is itself used as a key. With Spanish, a label still reading
                // "Melody" would look up "Melodía" and fail, while a word spelled alike in both
                // languages looks up itself and passes.
                EXPECT_EQ(catalog.Lookup(t->text), t->text) << "English left: " << where;
            }
        }
    });
}

// English is not among the values because the msgids are the English texts. A language added to
// the app gets this check only once its code stands here.
INSTANTIATE_TEST_SUITE_P(Catalogs, EachLanguage, ::testing::Values("fr", "de", "es"));

// The German screens a parent meets first, drawn with the real font: no label spills out of the
// button or panel it sits on. Screenshots go to out/lang/ (or $PLAYBAND_SHOTS_DIR) to look at.
class GermanScreens : public Language {
  protected:
    void SetUp() override {
        Language::SetUp();
        Speak("de");
        renderer = Renderer::CreateSoftware(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        // Attached before any test launches the app, so the fitted font sizes and text blocks read
        // later come from the real font.
        renderer->Attach(engine);  // layout measures with the fonts it draws with
    }
    void TearDown() override {
        // TearDown runs even when the ASSERT in SetUp failed, and the pointer is null then.
        // Detaching comes first, while the engine has not yet been torn down by the base.
        if (renderer) renderer->Detach();
        Language::TearDown();
    }
    // Saves a picture of the current screen, then compares each visible text with the rectangle of
    // its direct parent. A label that stays inside its parent but leaves a node further up is not
    // noticed.
    void ExpectLabelsFit(const std::string& screen, bool someLabel = true) {
        runner.Step(2);
        const char* shots = std::getenv("PLAYBAND_SHOTS_DIR");  // else out/lang/ here
        auto path = (shots && *shots ? std::filesystem::path(shots)
                                     : std::filesystem::current_path() / "out" / "lang") /
                    ("de-" + screen + ".png");
        // The screenshot folder may not exist on a first run; it is made here so that the picture
        // can be written.
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        int checked = 0;
        for (Text* t : SceneNode::FindObjectsOfType<Text>()) {
            SceneNode* parent = t->node()->parent();
            Rect own, outer;
            // Left out are empty texts, texts without a parent and those for which either screen
            // rectangle can't be had. They don't count as checked.
            if (t->text.empty() || !parent || !t->node()->transform().ScreenRect(own) ||
                !parent->transform().ScreenRect(outer))
                continue;
            // The text block is known only in the label's local units, so it is carried over to
            // the screen by the ratio of the two rectangles. With a local rectangle at -100 and
            // 200 wide, shown at 500 and 100 wide, the scale is 0.5; a block at -80 and 160 wide
            // lands at 510 and is 80 wide.
            const Rect local = t->rectTransform().rect(), block = t->TextRect();
            const float sx = own.width / local.width, sy = own.height / local.height;
            const Rect drawn{own.x + (block.x - local.x) * sx, own.y + (block.y - local.y) * sy,
                             block.width * sx, block.height * sy};
            // Tolerance on each side, so that rounding in the conversion above is not taken for an
            // overflow.
            const float slack = 1;
            EXPECT_TRUE(drawn.x >= outer.x - slack && drawn.y >= outer.y - slack &&
                        drawn.x + drawn.width <= outer.x + outer.width + slack &&
                        drawn.y + drawn.height <= outer.y + outer.height + slack)
                << screen << ": \"" << t->text << "\" (" << PathOf(t->node()) << ") overflows "
                << parent->name();
            // The renderer breaks a word wider than the line inside it ("Sternenflu-g").
            if (t->wrap) {
                // A broken word still lies inside the button, so the rectangle test above can't
                // see it; each word is measured alone at the size the label really uses. The width
                // is rounded down, which is the stricter side: in a label 180.6 wide a word of
                // 180.4 fails.
                for (const std::string& word : Words(t->text)) {
                    EXPECT_LE(TextMetrics::Get().Measure(word, t->FittedFontSize(), 0, t->bold).x,
                              std::floor(local.width))
                        << screen << ": \"" << word << "\" is cut in " << PathOf(t->node());
                }
            }
            ++checked;
        }
        // Without this a screen that failed to open would pass, having no label to overflow.
        // Callers pass false where a screen may rightly have none.
        if (someLabel) {
            EXPECT_GT(checked, 0) << screen;
        }
    }
    // Splits at plain spaces and line breaks only, and runs of them give no empty words. A
    // no-break space stays inside its word, as the line may not be broken there.
    static std::vector<std::string> Words(const std::string& text) {
        std::vector<std::string> words;
        std::string word;
        // The added space ends the last word, which would otherwise never be pushed.
        for (char c : text + " ")
            if (c == ' ' || c == '\n') {
                if (!word.empty()) words.push_back(word);
                word.clear();
            } else
                word += c;
        return words;
    }
    // The names of the active nodes called "... Tile" on screen.
    static std::vector<std::string> Tiles() {
        // The names are copied, not the buttons kept, because the caller loads the scene anew
        // while it goes through the list.
        std::vector<std::string> names;
        for (Button* b : SceneNode::FindObjectsOfType<Button>()) {
            const std::string& n = b->node()->name();
            // The length test keeps the start position from wrapping below zero and leaves out a
            // bare " Tile". For "Melody Tile", 11 characters long, the comparison starts at 6.
            if (n.size() > 5 && n.compare(n.size() - 5, 5, " Tile") == 0) names.push_back(n);
        }
        return names;
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(GermanScreens, TheConsentCardFits) {
    // PrivacyAccepted is not set here, unlike in the tests below, so the way past "Skip" leads to
    // the consent card.
    Launch();
    runner.RunFor(3.2);
    ASSERT_TRUE(TapNode("Skip"));
    runner.Step(2);
    ASSERT_NE(SceneNode::Find("Privacy Panel(Clone)"), nullptr);
    // Proves that German is really on the card; English labels that fit would say nothing about
    // the German ones.
    EXPECT_EQ(SceneNode::Find("Accept")->GetComponentInChildren<Text>()->text, "Einverstanden");
    ExpectLabelsFit("consent");
}

TEST_F(GermanScreens, HomeGateAndAboutFit) {
    engine.settings().SetInt("PrivacyAccepted", 1);
    Launch();
    SceneNavigator::NavigateTo("HomeScene");
    runner.Step(3);
    ASSERT_EQ(engine.scenes().activeSceneName(), "HomeScene");
    EXPECT_EQ(SceneNode::Find("Instruments Tile")->GetComponentInChildren<Text>()->text, "Instrumente");
    ExpectLabelsFit("home");

    ASSERT_TRUE(TapNode("About Button"));
    ASSERT_TRUE(AdultManager::Instance()->isOpen());
    ExpectLabelsFit("gate");
    const std::string q = SceneNode::Find("Question")->GetComponent<Text>()->text;
    // The sum is read from the question itself. For "3+4=" the parts are "3" and "4="; stoi stops
    // at the equals sign, the sum is 7 and the button tapped is "PC_7".
    const int sum = std::stoi(q.substr(0, q.find('+'))) + std::stoi(q.substr(q.find('+') + 1));
    // The skip ends the test here, so the about panel goes unmeasured in such a run, though home
    // and gate have been checked by then.
    if (sum == 0) GTEST_SKIP() << "0+0= has no answer button";
    ASSERT_TRUE(TapNode("PC_" + std::to_string(sum)));
    runner.Step();
    ASSERT_NE(SceneNode::Find("About Panel(Clone)"), nullptr);
    ExpectLabelsFit("about");
}

TEST_F(GermanScreens, EverySceneFits) {
    engine.settings().SetInt("PrivacyAccepted", 1);
    Launch();
    for (const std::string& name : engine.scenes().names()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine.scenes().LoadSceneNow(name));
        // Scenes are loaded directly, with no tap, and one without any visible label is accepted.
        ExpectLabelsFit("scene-" + name, false);
    }
}

// Each game of the hub and of the arcade, opened from its tile.
TEST_F(GermanScreens, EveryGameFits) {
    engine.settings().SetInt("PrivacyAccepted", 1);
    Launch();
    for (const char* scene : {"MoreGames", "Games"}) {
        ASSERT_TRUE(engine.scenes().LoadSceneNow(scene));
        runner.Step(2);
        const std::vector<std::string> tiles = Tiles();
        // Guards the loop below: with no tiles found it would pass without opening a single game.
        EXPECT_GE(tiles.size(), 4u) << scene;
        for (const std::string& tile : tiles) {
            SCOPED_TRACE(tile);
            // The tap on the previous tile has left this scene or covered it, so the hub is loaded
            // afresh before the next one is tapped.
            ASSERT_TRUE(engine.scenes().LoadSceneNow(scene));
            runner.Step();
            ASSERT_TRUE(TapNode(tile));
            ExpectLabelsFit(std::string(scene) + "-" + tile);
        }
    }
}

// The grown-ups' screens past the gate: Music Time, every help answer, the settings panel.
TEST_F(GermanScreens, MusicTimeHelpAndTheGrownUpsPanelFit) {
    engine.settings().SetInt("PrivacyAccepted", 1);
    Launch();
    SceneNavigator::NavigateTo("HomeScene");
    runner.Step(3);
    ASSERT_TRUE(TapNode("Music Button"));
    runner.Step(2);
    ExpectLabelsFit("music-time");
    ASSERT_TRUE(TapNode("Close Button"));
    runner.Step(2);

    SceneNode* canvas = SceneNode::Find("Main Canvas");
    // The panel is put on the canvas straight from its template, which spares this test the sum at
    // the gate.
    SceneNode* about = Instantiate(*TemplateLibrary::Get("About Panel"), canvas);
    ASSERT_NE(about, nullptr);
    runner.Step(2);
    ASSERT_TRUE(TapNode("Help Tab"));
    runner.Step(2);
    int entries = 0;
    // The entries are numbered from 1 and the loop stops at the first number missing, so a gap
    // would hide those after it. The next entry must still be found while an answer is open.
    for (int i = 1; SceneNode::Find("Help " + std::to_string(i)); ++i, ++entries) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(TapNode("Help " + std::to_string(i)));
        runner.Step(2);
        ExpectLabelsFit("help-" + std::to_string(i));
    }
    EXPECT_GE(entries, 3);
    // The about panel goes before the next one comes, and the step lets its removal take effect,
    // so its labels are not measured again under "grown-ups".
    Destroy(about);
    runner.Step();
    ASSERT_NE(Instantiate(*TemplateLibrary::Get("Grown-ups Panel"), canvas), nullptr);
    runner.Step(2);
    ExpectLabelsFit("grown-ups");
}

TEST_F(Language, TheGrownUpsChoiceIsSavedAndRelabelsTheScreenAtOnce) {
    engine.settings().SetInt("PrivacyAccepted", 1);
    Launch();
    SceneNavigator::NavigateTo("HomeScene");
    runner.Step(3);
    SceneNode* panel = Instantiate(*TemplateLibrary::Get("Grown-ups Panel"), SceneNode::Find("Main Canvas"));
    ASSERT_NE(panel, nullptr);
    runner.Step(2);
    // These labels are fetched once and read after every tap, so the test also shows that they are
    // relabelled in place and not rebuilt.
    Text* language = SceneNode::Find("Language Switch")->GetComponentInChildren<Text>();
    EXPECT_EQ(language->text, "Language: Like the computer");
    Text* tile = SceneNode::Find("Melody Tile")->GetComponentInChildren<Text>();
    Text* mute = SceneNode::Find("Mute Switch")->GetComponentInChildren<Text>();

    // The rows follow the order in which the switch cycles, one tap per row, starting from the
    // empty choice and coming back to it. The French texts hold a no-break space before the colon,
    // so a plain space would not compare equal.
    const struct {
        const char* saved;
        const char* button;
        const char* tile;
        const char* mute;
    } steps[] = {
        {"en", "Language: English", "Melody", "Mute: Off"},
        {"fr", "Langue\xC2\xA0: Français", "Mélodie", "Sourdine\xC2\xA0: non"},
        {"de", "Sprache: Deutsch", "Melodie", "Stumm: aus"},
        {"es", "Idioma: Español", "Melodía", "Silencio: no"},
        {"", "Language: Like the computer", "Melody", "Mute: Off"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.saved);
        ASSERT_TRUE(TapNode("Language Switch"));
        runner.Step();
        EXPECT_EQ(GrownUpSettings::Language(), s.saved);
        // A second store reads the file from disk, so a choice held only in memory fails. The
        // default "?" tells a missing key from the saved empty choice of the last row.
        SettingsStore reread((dataDir / "settings.json").string());
        EXPECT_EQ(reread.GetString(GrownUpSettings::LanguageKey, "?"), s.saved) << "saved at once";
        EXPECT_EQ(language->text, s.button);
        EXPECT_EQ(tile->text, s.tile) << "the home screen behind the panel";
        EXPECT_EQ(mute->text, s.mute);
    }
}

TEST_F(Language, TheSavedChoiceIsSpokenOnTheNextLaunch) {
    {
        // The file must be written before Launch reads it; the inner block also ends this store's
        // life before the app opens its own.
        SettingsStore saved((dataDir / "settings.json").string());
        saved.SetString(GrownUpSettings::LanguageKey, "es");
        saved.SetInt("PrivacyAccepted", 1);
        ASSERT_TRUE(saved.Save());
    }
    Launch();  // the settings read afresh, as a new start does
    AppLanguage::Start(engine, "");
    SceneNavigator::NavigateTo("HomeScene");
    runner.Step(3);
    EXPECT_EQ(engine.Service<Catalog>().language(), "es");
    EXPECT_EQ(SceneNode::Find("Melody Tile")->GetComponentInChildren<Text>()->text, "Melodía");
    EXPECT_EQ(AppLanguage::VoiceFolder(), "voice/es");

    AppLanguage::Start(engine, "fr");  // --lang fr, for this run only
    EXPECT_EQ(engine.Service<Catalog>().language(), "fr");
    // The flag changed the language in use but not the setting, so the next start without it
    // speaks Spanish again.
    EXPECT_EQ(GrownUpSettings::Language(), "es");
}

TEST_F(Language, TheLaunchFlagWinsOverTheSavedChoiceWhichWinsOverTheSystem) {
    // Stands in for the real environment, so the result does not hang on the machine's locale.
    // Only LANG has a value, and "es_ES.UTF-8" is cut down to "es".
    auto env = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "es_ES.UTF-8" : nullptr;
    };
    EXPECT_EQ(AppLanguage::Choose("de", "fr", env), "de");
    EXPECT_EQ(AppLanguage::Choose("", "fr", env), "fr");
    EXPECT_EQ(AppLanguage::Choose("", "", env), "es");
    // Codes the app does not know are passed over like empty ones, at both levels, instead of
    // ending the search.
    EXPECT_EQ(AppLanguage::Choose("xx", "nonsense", env), "es");
}

TEST_F(Language, TheMascotSpeaksTheLanguageAsLoudAsInEnglish) {
    std::vector<std::string> lines = {"Home/En QN4 Home 18", "Home/En QN4 Home 15", "Home/En QN4 Home 17",
                                      "Home/En QN4 Home 2",  "Home/En QN4 Home 10", "Home/En QN4 Home 27"};
    // Averages the six lines and the giggle, in English as in the other languages. The giggle also
    // keeps the list from being empty, so the division has at least one clip. The list is taken by
    // value, so the caller's is not lengthened.
    auto meanLevel = [&](std::vector<std::shared_ptr<AudioClip>> clips) {
        clips.push_back(HomeSounds::Giggle());
        double sum = 0;
        for (const auto& c : clips) {
            EXPECT_NE(c, nullptr);
            if (c) sum += ClipLoudness::Level(*c, c->length());
        }
        return sum / double(clips.size());
    };
    // The English clips are taken before the first Speak, since the same names give other
    // recordings afterwards.
    const double english = meanLevel(HomeSounds::VoiceLines(lines));
    const auto englishThree = HomeSounds::VoiceLine("Home/En QN4 Home 3");
    ASSERT_NE(englishThree, nullptr);
    const auto englishGreeting = HomeSounds::VoiceLine(lines[0]);
    for (const char* code : {"fr", "de", "es"}) {
        SCOPED_TRACE(code);
        Speak(code);
        auto greeting = HomeSounds::VoiceLine(lines[0]);
        ASSERT_NE(greeting, nullptr);
        EXPECT_NE(greeting, englishGreeting) << "its own recording";
        // The means are compared, not line with line, so a single line may differ more as long as
        // the whole stays within 1.5.
        EXPECT_NEAR(meanLevel(HomeSounds::VoiceLines(lines)), english, 1.5);
    }
    // A line the language lacks is spoken in English.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("playband-voice-" + std::to_string(::getpid()))).string();
    // The German voice folder is made but left empty, and only the files directly under "voice"
    // are copied, so German has no recording of its own to find. The process id in the name keeps
    // test runs at the same time apart.
    std::filesystem::create_directories(folder + "/voice/de");
    for (const auto& e : std::filesystem::directory_iterator(AssetPaths::Root() + "/voice"))
        if (e.is_regular_file())
            std::filesystem::copy_file(e.path(), folder + "/voice/" + e.path().filename().string());
    ::setenv("PLAYBAND_ASSETS", folder.c_str(), 1);
    Speak("de");
    auto fallback = HomeSounds::VoiceLine("Home/En QN4 Home 3");
    ::unsetenv("PLAYBAND_ASSETS");
    std::filesystem::remove_all(folder);
    // Checked only after the variable and the folder are gone, so that a failure here leaves
    // neither behind for other tests.
    ASSERT_NE(fallback, nullptr);
    // Lengths are compared, not pointers, because the fallback comes from a copied file and need
    // not be the same clip object.
    EXPECT_EQ(fallback->length(), englishThree->length());
}

}  // namespace
}  // namespace pb::test
