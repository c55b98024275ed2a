#pragma once

namespace Zelvo::Visuals {

// The texture tools' process-wide state: the pool of power-of-two buffers,
// the scaling weight table and the JPEG-plus-alpha manager.
void RegisterTextureTestResets();

}  // namespace Zelvo::Visuals
