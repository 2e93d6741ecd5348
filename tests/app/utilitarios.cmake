qel_test(tst_utilitarios SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_utilitarios.cpp
         LIBS qel_testdb qel_app_utilitarios)
target_compile_definitions(tst_utilitarios PRIVATE QEL_SCRIPT_CORRIGIR="${PROJECT_SOURCE_DIR}/corrigir.sh")
qel_test(tst_utilitarios_backup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_utilitarios_backup.cpp
         LIBS qel_testdb qel_app_utilitarios)
# A backup run on its own, for the test that kills it half-way.
add_executable(backup_interrompido ${CMAKE_CURRENT_SOURCE_DIR}/backup_interrompido.cpp)
target_link_libraries(backup_interrompido PRIVATE qel_app_utilitarios)
add_dependencies(tst_utilitarios_backup backup_interrompido)
target_compile_definitions(tst_utilitarios_backup PRIVATE BACKUP_INTERROMPIDO="$<TARGET_FILE:backup_interrompido>")
target_link_libraries(tst_utilitarios_backup PRIVATE qel_firebird)
