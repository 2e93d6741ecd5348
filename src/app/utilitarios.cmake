# The utilities of the main menu: backup form, repair script, zero stock,
# calculator and help.
qel_library(qel_app_utilitarios
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Utilitarios.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/untBackup.cpp
  LIBS qel_app qel_app_acesso)
