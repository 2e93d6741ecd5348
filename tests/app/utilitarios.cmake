qel_test(tst_utilitarios SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_utilitarios.cpp
         LIBS qel_testdb qel_app_utilitarios)
target_compile_definitions(tst_utilitarios PRIVATE QEL_SCRIPT_CORRIGIR="${PROJECT_SOURCE_DIR}/corrigir.sh")
qel_test(tst_utilitarios_backup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_utilitarios_backup.cpp
         LIBS qel_testdb qel_app_utilitarios)
