#include "master/untCadastroPecaAvulsa.h"

TfrmCadastroPecaAvulsa::TfrmCadastroPecaAvulsa(QWidget *parent)
    : CadastroBase({search::Entidade::PecaAvulsa, QStringLiteral("Cadastro de Peças Avulsa")}, parent)
{
    setObjectName(QStringLiteral("frmCadastroPecaAvulsa"));
    edtDescricao = maiusculas(QStringLiteral("edtDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("&Descrição"), 2);
    novaLinha();
    edtReferencia = maiusculas(QStringLiteral("edtReferencia"), QStringLiteral("REF_PECAAVULSA"),
                               QStringLiteral("&Referência"));
    obrigatorio(edtDescricao);
}
