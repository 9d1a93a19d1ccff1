// dynamic_cast from a component to an interface or subclass, with the answer per concrete type
// remembered: the UI asks "is this a Graphic / a drag handler / a layout source?" of every
// component on every frame. For one concrete type the T part always sits at the same offset
// from the Component part, so the offset is found once and reused. Main thread only.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace pb {

template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    struct Answer {
        bool is;
        std::ptrdiff_t offset;
    };
    static std::unordered_map<const std::type_info*, Answer> answers;
    const std::type_info* type = &typeid(*c);
    auto it = answers.find(type);
    if (it == answers.end()) {
        T* t = dynamic_cast<T*>(c);
        Answer a{t != nullptr, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0};
        it = answers.emplace(type, a).first;
    }
    if (!it->second.is) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second.offset);
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace pb
