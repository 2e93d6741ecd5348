#include "support/ServidorMudo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testkit {

ServidorMudo::ServidorMudo()
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in endereco = {};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = 0;
    socklen_t tamanho = sizeof endereco;
    if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0
        || ::listen(m_escuta, 16) != 0
        || ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        return;
    m_porta = ntohs(endereco.sin_port);
}

ServidorMudo::~ServidorMudo()
{
    soltar();
}

QString ServidorMudo::banco() const
{
    return QStringLiteral("127.0.0.1/%1:/mudo.fdb").arg(m_porta);
}

int ServidorMudo::conexoes()
{
    // The kernel completes the handshake by itself; taking the connections
    // only counts them.
    while (m_escuta >= 0) {
        const int conexao = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (conexao < 0)
            break;
        m_aceitas.append(conexao);
    }
    return static_cast<int>(m_aceitas.size());
}

void ServidorMudo::soltar()
{
    conexoes();
    for (const int conexao : std::as_const(m_aceitas)) {
        ::shutdown(conexao, SHUT_RDWR);
        ::close(conexao);
    }
    m_aceitas.clear();
    if (m_escuta >= 0)
        ::close(m_escuta);
    m_escuta = -1;
}

} // namespace testkit
