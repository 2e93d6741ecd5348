#include "master/untCadastroFuncionario.h"

#include "master/MascarasCadastro.h"

TfrmCadastroFuncionario::TfrmCadastroFuncionario(QWidget *parent)
    : CadastroBase({search::Entidade::Funcionario, QStringLiteral("Cadastro de Funcionário / Vendedor")}, parent)
{
    setObjectName(QStringLiteral("frmCadastroFuncionario"));
    using cadastro::TipoCampo;
    const QString hora = QLatin1String(cadastros::kMascaraHora);
    edtNome = maiusculas(QStringLiteral("edtNome"), QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("&Nome"), 2);
    novaLinha();
    edtCtps = maiusculas(QStringLiteral("edtCtps"), QStringLiteral("CTPS_FUNCIONARIO"),
                         QStringLiteral("Nº Cart. &Trabalho"));
    edtFuncao = maiusculas(QStringLiteral("edtFuncao"), QStringLiteral("FUNCAO_FUNCIONARIO"), QStringLiteral("F&unção"));
    novaLinha();
    iniciarGrupo(QStringLiteral("Horário Trabalhado"), 2, QStringLiteral("grpbxHorario"));
    mskedtHoraEntrada = mascara(QStringLiteral("mskedtHoraEntrada"), QStringLiteral("HORA_ENTRADA"),
                                QStringLiteral("&Entrada"), hora, TipoCampo::Hora);
    mskedtHoraIniIntervalo = mascara(QStringLiteral("mskedtHoraIniIntervalo"), QStringLiteral("HORA_INI_INTERVALO"),
                                     QStringLiteral("&Início Intervalo"), hora, TipoCampo::Hora);
    mskedtHoraFimIntervalo = mascara(QStringLiteral("mskedtHoraFimIntervalo"), QStringLiteral("HORA_FIM_INTERVALO"),
                                     QStringLiteral("Fi&m Intervalo"), hora, TipoCampo::Hora);
    mskedtHoraSaida = mascara(QStringLiteral("mskedtHoraSaida"), QStringLiteral("HORA_SAIDA"), QStringLiteral("&Saída"),
                              hora, TipoCampo::Hora);
    terminarGrupo();
    novaLinha();
    iniciarGrupo(QStringLiteral("Comissão Vendedor"), 1, QStringLiteral("grpbxComissao"));
    crrncyedtComissao = valor(QStringLiteral("crrncyedtComissao"), QStringLiteral("COMISSAO_FUNCIONARIO"),
                              QStringLiteral("&Comissão"), QStringLiteral("% ,0.00"));
    terminarGrupo();
    obrigatorio(edtNome);
}
