// The list of live renderers and material instances.
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Keeps the enabled renderers in one shared list, where each remembers its own slot so that
// leaving needs no search; an index of -1 means not listed. It also gives a renderer a private
// material copy on request.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::~Renderer() {
    Unregister();
}

void Renderer::OnEnable() {
    if (registryIndex_ >= 0) return;
    registryIndex_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    Unregister();
}

void Renderer::Unregister() {
    if (registryIndex_ < 0) return;
    auto& list = Registry();
    // Swap with the last one: removal stays constant-time with thousands of props.
    const size_t i = static_cast<size_t>(registryIndex_);
    list[i] = list.back();
    // The moved renderer must learn its new slot; when this one is itself the last, the -1 below
    // overrides the write.
    list[i]->registryIndex_ = registryIndex_;
    list.pop_back();
    registryIndex_ = -1;
}

const std::vector<Renderer*>& Renderer::allRenderers() {
    return Registry();
}

void Renderer::SetSharedMaterial(MaterialHandle m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

Material& Renderer::MaterialInstance() {
    // Comparing with slot 0 catches a material assigned since, directly or through
    // SetSharedMaterial, and copies that one instead.
    if (!instance_ || materials.empty() || materials[0] != instance_) {
        MaterialHandle source = sharedMaterial();
        instance_ = source ? std::make_shared<Material>(*source) : std::make_shared<Material>();
        instance_->name += " (Instance)";
        SetSharedMaterial(instance_);
    }
    return *instance_;
}

}  // namespace engine
