#include "app/Acesso.h"

#include "app/untAcesso.h"
#include "app/untCadastroUsuario.h"
#include "app/untControleAcesso.h"
#include "app/untPrincipal.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/UnitOfWork.h"
#include "platform/widgets/QelForm.h"

namespace app {

namespace {

template <class Form>
void abrir(TfrmPrincipal &principal)
{
    qel::runModal<Form>(&principal);
}


} // namespace

void registrarAcesso(TfrmPrincipal &principal)
{
    principal.login = EntrarNoSistema;
    principal.registrarComando(QLatin1String(kCmdCadastroUsuarios), abrir<TfrmCadastroUsuario>);
    principal.registrarComando(QLatin1String(kCmdControleAcesso), abrir<TfrmControleAcesso>);
}

bool EntrarNoSistema(TfrmPrincipal &principal, bool inicial)
{
    bool logado = false;
    qel::runModal<TfrmAcesso>(
        &principal, [inicial](TfrmAcesso &dialogo) { dialogo.LoginInicial = inicial; },
        [&logado](TfrmAcesso &dialogo, int) { logado = dialogo.Logado(); });
    return logado;
}


GravacaoUsuario GravarUsuarioConferido(ds::ClientDataSet &usuarios, const RegraUsuarios &regra)
{
    GravacaoUsuario resultado;
    int recusadas = 0;
    fb::TransactionOptions opcoes;
    opcoes.reservedForWrite = {QStringLiteral("USUARIO")};
    ds::UnitOfWork::run(
        usuarios.connection(),
        [&](ds::UnitOfWork &trabalho) {
            resultado = GravacaoUsuario{};
            recusadas = 0;
            ds::ClientDataSet armazenados(trabalho.connection());
            armazenados.setSql(QStringLiteral("Select ID_USUARIO, NOME, SENHA, ADMINISTRADOR, ACESSO from USUARIO"));
            armazenados.open(trabalho.transaction());
            resultado.validacao = regra(UsuariosDe(armazenados));
            if (!resultado.validacao.ok())
                return false;
            recusadas = trabalho.apply(usuarios);
            return recusadas == 0;
        },
        opcoes);
    // The refused rows were reported after the rollback.
    resultado.gravacao = Dados->desfecho(recusadas);
    return resultado;
}

} // namespace app
