# The login dialog, the password dialog, the users form and the rights editor.
qel_library(qel_app_acesso
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Acesso.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DialogoSenha.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/untAcesso.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/untAcessoSenha.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/untCadastroUsuario.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/untControleAcesso.cpp
  LIBS qel_app)
