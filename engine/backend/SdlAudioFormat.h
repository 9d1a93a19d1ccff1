// The sample format asked of an SDL audio device and the one it gives: the struct that
// SDL_OpenAudioDevice fills in, read off that function's declaration.
#pragma once

#include <SDL.h>

#include <tuple>
#include <type_traits>

namespace pb {
namespace sdl_audio {

template <class>
struct ObtainedFormat;
template <class Result, class... Args>
struct ObtainedFormat<Result (*)(Args...)> {
    // Its fourth parameter points at the format obtained.
    using type = std::remove_pointer_t<std::tuple_element_t<3, std::tuple<Args...>>>;
};

}  // namespace sdl_audio

using SdlAudioFormat = sdl_audio::ObtainedFormat<decltype(&SDL_OpenAudioDevice)>::type;

}  // namespace pb
