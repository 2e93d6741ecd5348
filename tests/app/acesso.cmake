qel_test(tst_acesso SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_acesso.cpp LIBS qel_testdb qel_app_acesso)
