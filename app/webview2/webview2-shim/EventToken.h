// mingw-w64 ships this header in lower case only.
#pragma once
#include <eventtoken.h>
