/*
 * Keeps a per-thread chain of clone scopes: building a handle by copy or move enters its address
 * in the innermost scope, and destroying it takes it out of the innermost one.
 */
#include "engine/core/Handle.h"

namespace pb {
namespace {
thread_local CloneScope* g_scope = nullptr;
}

HandleBase::HandleBase(const HandleBase& o) : token_(o.token_) {
    CloneScope::Record(this);
}
HandleBase::HandleBase(HandleBase&& o) noexcept : token_(std::move(o.token_)) {
    CloneScope::Record(this);
}
HandleBase::~HandleBase() {
    CloneScope::Forget(this);
}

CloneScope::CloneScope() : outer_(g_scope) {
    g_scope = this;
}
CloneScope::~CloneScope() {
    g_scope = outer_;
}

void CloneScope::Record(HandleBase* h) {
    if (g_scope) g_scope->copied_.insert(h);
}

void CloneScope::Forget(HandleBase* h) {
    if (g_scope) g_scope->copied_.erase(h);
}

void CloneScope::Remap() {
    // Detach first so the assignments below are not recorded again.
    CloneScope* self = g_scope;
    g_scope = outer_;
    for (HandleBase* h : copied_) {
        // A handle whose target was not copied finds no entry and goes on pointing outside the new
        // tree.
        auto it = map_.find(h->GetObject());
        if (it != map_.end()) h->SetObject(it->second);
    }
    copied_.clear();
    g_scope = self;
}

}  // namespace pb
