#include "memories/ScanRanges.h"

namespace tarvik {

void LoadScanDefinitions(App&, int) {}
void SaveScanDefinitions(App&, int) {}

}  // namespace tarvik
