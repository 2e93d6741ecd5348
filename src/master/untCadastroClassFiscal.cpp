#include "master/untCadastroClassFiscal.h"

TfrmCadastroClassFiscal::TfrmCadastroClassFiscal(QWidget *parent)
    : CadastroBase({search::Entidade::ClassificacaoFiscal, QStringLiteral("Classificação Fiscal"),
                    cadastro::CodigoCadastro::Digitado, QStringLiteral("&Código"), QStringLiteral("9.999;1;_")},
                   parent)
{
    setObjectName(QStringLiteral("frmCadastroClassFiscal"));
    edtNatureza = maiusculas(QStringLiteral("edtNatureza"), QStringLiteral("NATUREZA"),
                             QStringLiteral("&Natureza da Operação"), 3);
    obrigatorio(mskedtCodigo);
    obrigatorio(edtNatureza);
    // Its save catches nothing: an error reaches the program's general message.
    definirFalhaComoErroGeral(true);
}
