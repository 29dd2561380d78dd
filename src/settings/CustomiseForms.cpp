#include "settings/CustomiseForms.h"

namespace tarvik {

void CustomiseForms(App&) {}

}  // namespace tarvik
