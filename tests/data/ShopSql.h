#pragma once
// Moved to tests/support; kept so tests written meanwhile still build.
#include "support/ShopSql.h"
