#pragma once

// The toolkit: the framework's box of stateless utility functions, one header per topic.

#include "framework/toolkit/toolkit_export_data.h"
#include "framework/toolkit/toolkit_math.h"
#include "framework/toolkit/toolkit_objects.h"
#include "framework/toolkit/toolkit_tags.h"
#include "framework/toolkit/toolkit_time.h"
#include "framework/toolkit/toolkit_values.h"
