#include "master/untCadastroVeiculoEmpresa.h"

TfrmCadastroVeiculoEmpresa::TfrmCadastroVeiculoEmpresa(QWidget *parent)
    : CadastroBase({search::Entidade::VeiculoEmpresa, QStringLiteral("Cadastro de Veículos da Empresa")}, parent)
{
    setObjectName(QStringLiteral("frmCadastroVeiculoEmpresa"));
    edtDescricao = maiusculas(QStringLiteral("edtDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("&Descrição"), 2);
    obrigatorio(edtDescricao);
}
