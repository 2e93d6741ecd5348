# Warnings every target is built with, and the sanitizer build.
option(QEL_WERROR "Treat compiler warnings as errors (scripts/test.sh turns it on)" OFF)
option(QEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor)
if(QEL_WERROR)
  add_compile_options(-Werror)
endif()

if(QEL_SANITIZE)
  # Any undefined behaviour ends the test that hit it, so no report goes unseen.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_library(qel_leak_suppressions OBJECT ${CMAKE_CURRENT_LIST_DIR}/LeakSuppressions.cpp)
  link_libraries(qel_leak_suppressions)
endif()
