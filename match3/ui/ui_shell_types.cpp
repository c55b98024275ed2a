#include "match3/ui/ui_shell_types.h"

#include "host/data/type_registry.h"
#include "match3/ui/line_drawer.h"

void RegisterUiShellTypes(host::TypeRegistry& registry) {
  using Connection = LineDrawer::ConnectionType;
  host::RegisterEnum<Connection>(registry, "LineDrawer.ConnectionType",
                                 {{"Thread", Connection::Thread}, {"Chain", Connection::Chain}, {"Brick", Connection::Brick}});
  host::Reflect<LineDrawer>(registry, "LineDrawer", "Component")
      .Field("IsRefreshingAtStart", &LineDrawer::IsRefreshingAtStart)
      .Field("PointsSource", &LineDrawer::PointsSource)
      .Field("type", &LineDrawer::type)
      .Field("smooth", &LineDrawer::smooth)
      .Field("smoothPower", &LineDrawer::smoothPower)
      .Field("points", &LineDrawer::points)
      .Field("Thickness", &LineDrawer::Thickness)
      .Field("ThickOffset", &LineDrawer::ThickOffset)
      .Field("loop", &LineDrawer::loop_);
}
