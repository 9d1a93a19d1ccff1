// A synthesizer that writes down what it is told, with the game time it was told it. Its
// offline output is a constant level while any note is held, so renders are easy to check.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Synthesizer.h"
#include "engine/core/Engine.h"

namespace pb::test {

class RecordingSynth : public Synthesizer {
  public:
    struct Message {
        uint8_t status, data1, data2;
        double time;
    };
    std::vector<Message> messages;
    int allNotesOff = 0;
    std::vector<int> held;  // keys of notes on
    std::string name = "recording";

    void Send(uint8_t status, uint8_t data1, uint8_t data2) override {
        Engine* e = Engine::CurrentOrNull();
        messages.push_back({status, data1, data2, e ? e->clock().time() : 0});
        int command = status & 0xF0;
        if (command == 0x90 && data2 > 0) held.push_back(data1);
        if (command == 0x80 || (command == 0x90 && data2 == 0)) {
            auto it = std::find(held.begin(), held.end(), data1);
            if (it != held.end()) held.erase(it);
        }
    }
    void AllNotesOff() override {
        ++allNotesOff;
        held.clear();
    }
    int streamedFrames = 0;  // frames the mixer pulled
    void Render(float*, int frames, int) override { streamedFrames += frames; }
    void RenderOffline(float* out, int frames, int) override {
        std::fill(out, out + size_t(frames) * 2, held.empty() ? 0.0f : 0.25f);
    }
    std::string description() const override { return name; }

    // Messages of one command (0x90...), in order.
    std::vector<Message> Of(int command) const {
        std::vector<Message> out;
        for (const Message& m : messages)
            if ((m.status & 0xF0) == command) out.push_back(m);
        return out;
    }
};

}  // namespace pb::test
