/*
 * Returns the constant kBuildIdentityText as a view, without building a string.
 */
#include "launch/replay/BuildIdentity.h"

#include "launch/replay/BuildIdentityText.h"

namespace hopbrawl {

std::string_view BuildIdentity() {
    return kBuildIdentityText;
}

}  // namespace hopbrawl
