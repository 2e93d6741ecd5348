# The system parameters form (Config.ini and the company row's parameters,
# the correction of sold descriptions) and the company data form.
qel_library(qel_app_parametros
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Parametros.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ParametroSistemaRules.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DadosEmpresaRules.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/untParametroSistema.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/untDadosEmpresa.cpp
  LIBS qel_app)
