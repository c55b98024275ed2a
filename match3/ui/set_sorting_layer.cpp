/*
 * Looks up the one renderer that `type` names, anew on each Refresh, and gives it the layer and
 * order; other renderers on the object stay as they are.
 */
#include "match3/ui/set_sorting_layer.h"

#include "host/render/particles.h"
#include "host/render/renderer.h"

void SetSortingLayer::Refresh() {
  // Stays null for a value outside the enum too, which ends the call below.
  host::Renderer* renderer = nullptr;
  switch (type) {
    case SortingLayerType::Mesh: renderer = GetComponent<host::MeshRenderer>(); break;
    case SortingLayerType::Particle: renderer = GetComponent<host::ParticleSystem>(); break;
    case SortingLayerType::Trail: renderer = GetComponent<host::TrailRenderer>(); break;
    case SortingLayerType::Sprite: renderer = GetComponent<host::SpriteRenderer>(); break;
  }
  if (renderer == nullptr) return;
  renderer->SetSortingLayerID(sorting.layerID);
  renderer->SetSortingOrder(sorting.order);
}
