#include "host/render/render_types.h"

#include "host/render/camera.h"
#include "host/render/mesh.h"
#include "host/render/particles.h"
#include "host/render/renderer.h"

namespace host {

void RegisterRenderTypes(TypeRegistry& registry) {
  RegisterEnum<CameraClearFlags>(registry, "CameraClearFlags",
                                 {{"SolidColor", CameraClearFlags::SolidColor},
                                  {"Depth", CameraClearFlags::Depth},
                                  {"Nothing", CameraClearFlags::Nothing}});
  Reflect<Renderer>(registry, "Renderer", "Component")
      .Field("sortingLayerID", &Renderer::sortingLayerID_)
      .Field("sortingOrder", &Renderer::sortingOrder_)
      .Field("sharedMaterial", &Renderer::sharedMaterial_);
  Reflect<SpriteRenderer>(registry, "SpriteRenderer", "Renderer")
      .Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color_)
      .Field("flipX", &SpriteRenderer::flipX_)
      .Field("flipY", &SpriteRenderer::flipY_);
  Reflect<MeshRenderer>(registry, "MeshRenderer", "Renderer");
  Reflect<MeshFilter>(registry, "MeshFilter", "Component").Field("mesh", &MeshFilter::mesh_);
  Reflect<Camera>(registry, "Camera", "Component")
      .Field("orthographicSize", &Camera::orthographicSize_)
      .Field("aspect", &Camera::aspect_)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_)
      .Field("backgroundColor", &Camera::background_)
      .Field("clearFlags", &Camera::clearFlags_)
      .Field("cullingMask", &Camera::cullingMask_)
      .Field("depth", &Camera::depth_)
      .Field("rect", &Camera::rect_);
  RegisterParticleTypes(registry);
}

}  // namespace host
