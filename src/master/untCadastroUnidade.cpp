#include "master/untCadastroUnidade.h"

#include "platform/widgets/MaskEdit.h"

TfrmCadastroUnidade::TfrmCadastroUnidade(QWidget *parent)
    : CadastroBase({search::Entidade::Unidade, QStringLiteral("Cadastro de Unidade"), cadastro::CodigoCadastro::Digitado,
                    QStringLiteral("Informe a unidade desejada (Ex. UNI, ROL, MET,.....)"), QStringLiteral(">ccc;0; ")},
                   parent)
{
    setObjectName(QStringLiteral("frmCadastroUnidade"));
    obrigatorio(mskedtCodigo);
}
