# The system parameters form with the correction of sold descriptions, and the
# company data form.
qel_test(tst_parametros_sistema SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_parametros_sistema.cpp
         LIBS qel_testdb qel_testforms qel_app_parametros)
qel_test(tst_parametros_empresa SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_parametros_empresa.cpp
         LIBS qel_testdb qel_testforms qel_app_parametros)
