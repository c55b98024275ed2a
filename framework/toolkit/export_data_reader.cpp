/*
 * Starts a reader with its three character fields at the toolkit's empty marker instead of leaving
 * them indeterminate.
 */
#include "framework/toolkit/export_data_reader.h"

#include "framework/toolkit/toolkit_export_data.h"

namespace Zelvo::Common {

ExportDataReader::ExportDataReader()
    : ExportTextLastCommand(Toolkit::ExportData_CharEmpty),
      stringChar(Toolkit::ExportData_CharEmpty),
      spaceChar(Toolkit::ExportData_CharEmpty) {}

}  // namespace Zelvo::Common
