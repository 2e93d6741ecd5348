#include "master/untCadastroGrupo.h"

TfrmCadastroGrupo::TfrmCadastroGrupo(QWidget *parent)
    : CadastroBase({search::Entidade::Grupo, QStringLiteral("Cadastro de Grupo")}, parent)
{
    setObjectName(QStringLiteral("frmCadastroGrupo"));
    edtDescricao = maiusculas(QStringLiteral("edtDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("&Descrição"), 3);
    novaLinha();
    crrncyedtIcms = valor(QStringLiteral("crrncyedtIcms"), QStringLiteral("ICMS"), QStringLiteral("&ICMS"));
    edtDepartamento = texto(QStringLiteral("edtDepartamento"), QStringLiteral("DEPARTAMENTO"),
                            QStringLiteral("D&epartamento"));
    nota(QStringLiteral("lblExemploDepartamento"), QStringLiteral("Ex. :  01, 02, 03"));
    obrigatorio(edtDescricao);
}
