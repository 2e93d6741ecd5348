// QelVendasLight: the shop's sales, service-order, stock and finance program.
// The working folder at start-up is the shop folder (DATA.INI, Config.ini ...).

#include "app/Inicio.h"
#include "platform/widgets/QelApplication.h"

int main(int argc, char **argv)
{
    qel::QelApplication app(argc, argv);
    app::Inicio inicio;
    if (!inicio.abrir())
        return 1;
    const int resultado = QApplication::exec();
    inicio.fechar();
    return resultado;
}
