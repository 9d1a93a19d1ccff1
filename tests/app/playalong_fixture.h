// A small play-along scene for the section's tests: an endless list of songs (items 100 high,
// 120 apart, in a viewport of 360 whose middle is the "SELECTEDBG" slot), a header of theme
// buttons 150 apart, one stretched theme template per theme ("Theme i", holding a button), a
// stage and the controller. Songs are short tones named "Song i". Over a bare engine no ad
// services run, so themes are created at once; over AdTest a test adds them (`services`).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/content/UiKit.h"
#include "app/playalong/PlayAlongGameManager.h"
#include "app/shared/SidebarManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDriver.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {

struct PlayAlongOptions {
    int songs = 7, themes = 7, header = 9;
    bool marker = true;
    float headerShiftDuration = 1;
    int missingHeader = -1;                    // this header button is left out (an empty entry)
    std::function<void()> services = nullptr;  // made first in the scene
};

template <class Base = EngineTest>
class PlayAlongTestOn : public SectionTestOn<Base> {
  protected:
    using SectionTestOn<Base>::Tone;

    static constexpr Rect kList{1500, 100, 300, 360};
    static constexpr float kHeaderLeft = 200, kHeaderStep = 150, kHeaderY = 950;

    void Build(PlayAlongOptions o = {}) {
        opts = o;
        this->engine.scenes().Register("PlayAlongTest", [this] { BuildScene(); });
        this->engine.scenes().LoadSceneNow("PlayAlongTest");
        this->runner.Step(3);
    }

    void BuildScene() {
        if (opts.services) opts.services();
        SceneNode* canvas = UiKit::MainCanvas();
        SceneNode* stage = UiKit::FillNode(canvas, "Stage");
        game = SceneNode::Create("Game Manager")->AddComponent<PlayAlongGameManager>();
        game->canvasTransform = stage;
        game->headerShiftDuration = opts.headerShiftDuration;

        SceneNode* frame = UiKit::Node(canvas, "List", kList);
        auto* scroll = frame->AddComponent<ScrollView>();
        SceneNode* viewport = UiKit::FillNode(frame, "Viewport");
        viewport->AddComponent<RectMask>();
        scroll->viewport = &viewport->UseTransform<RectTransform>();
        if (opts.marker)
            UiKit::Panel(viewport, "SELECTEDBG", {0, kList.height / 2 - 60, kList.width, 120}, Color::White(),
                         0);
        SceneNode* content = SceneNode::Create("Content", viewport);
        auto& rt = content->UseTransform<RectTransform>();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, 10 + opts.songs * 120.0f});
        scroll->content = &rt;
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 20;
        layout->padding.top = 10;  // an item's middle on the slot line at home
        list = content->AddComponent<SidebarManager>();
        for (int i = 0; i < opts.songs; ++i) {
            Image* item = UiKit::Panel(content, "Song " + std::to_string(i), {0, 0, kList.width, 100},
                                       Color::White(), 0);
            auto* size = item->node()->AddComponent<LayoutElement>();
            size->preferredWidth = kList.width;
            size->preferredHeight = 100;
            item->node()->AddComponent<Button>()->onClick.AddBinding<PlayAlongGameManager>(
                game, std::function<void(PlayAlongGameManager*)>(
                          [i](PlayAlongGameManager* g) { g->ChangeMusic(i); }));
            auto* source = item->node()->AddComponent<AudioSource>();
            source->SetPlayOnAwake(false);
            source->SetLoop(true);
            source->SetClip(Tone("Song " + std::to_string(i), 2));
            item->node()->AddComponent<Animator>();
            list->sidebarButtons.emplace_back(item->node());
        }
        game->musicList = list;

        for (int i = 0; i < opts.header; ++i) {
            if (i == opts.missingHeader) {
                game->headerButtons.emplace_back(nullptr);
                continue;
            }
            Button* b =
                UiKit::RoundButton(canvas, "Header " + std::to_string(i), "",
                                   {kHeaderLeft + kHeaderStep * i, kHeaderY}, 100, Color::White(), 56, false);
            b->onClick.AddBinding<PlayAlongGameManager>(
                game, std::function<void(PlayAlongGameManager*)>(
                          [i](PlayAlongGameManager* g) { g->ChangeTheme(i); }));
            game->headerButtons.emplace_back(b);
        }
        for (int i = 0; i < opts.themes; ++i) {
            auto root = SceneNode::CreateDetached("Theme " + std::to_string(i));
            UiKit::Stretch(root.get());
            UiKit::BigButton(root.get(), "Theme Button", "", {300, 300, 200, 200}, Color::White());
            game->themesTemplate.emplace_back(TemplateLibrary::Add(std::move(root)));
        }
    }

    // The song whose music plays, -1 for none, -2 for more than one.
    int Song() const {
        int playing = -1;
        for (size_t i = 0; i < list->audioSource.size(); ++i)
            if (list->audioSource[i] && list->audioSource[i]->isPlaying())
                playing = playing == -1 ? int(i) : -2;
        return playing;
    }
    // The theme content on the stage ("Theme 3(Clone)"), "" for none, "many" for more than one.
    // Content taken down shows until the end of its frame.
    std::string Stage() const {
        std::string shown;
        int n = 0;
        for (SceneNode* child : SceneNode::Find("Stage")->children()) shown = child->name(), ++n;
        return n > 1 ? "many" : shown;
    }
    // Header button `i`'s centre x, in slot steps from the first slot.
    float SlotOf(int i) const {
        auto& rt = static_cast<RectTransform&>(game->headerButtons[i]->transform());
        return (rt.anchoredPosition().x - kHeaderLeft) / kHeaderStep;
    }

    PlayAlongOptions opts;
    PlayAlongGameManager* game = nullptr;
    SidebarManager* list = nullptr;
    InputDriver input{this->engine};
};

using PlayAlongTest = PlayAlongTestOn<>;

}  // namespace pb::test
