#include "master/untCadastroServico.h"

TfrmCadastroServico::TfrmCadastroServico(QWidget *parent)
    : CadastroBase({search::Entidade::Servico, QStringLiteral("Cadastro de Serviços")}, parent)
{
    setObjectName(QStringLiteral("frmCadastroServico"));
    edtDescricao = maiusculas(QStringLiteral("edtDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("&Descrição"), 2);
    novaLinha();
    edtReferencia = maiusculas(QStringLiteral("edtReferencia"), QStringLiteral("REF_SERVICO"), QStringLiteral("&Referência"));
    obrigatorio(edtDescricao);
}
