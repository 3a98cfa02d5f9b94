/*
 * Fills the window registry with the back office's screens, pairing a class name with a function
 * that makes the window. No window is made here: the function runs when one is asked for by that
 * name. The data module's queries and sources are read through the consultas pointer at that
 * moment, so screens built on the same member work on one shared query object.
 */
#include "backoffice/forms/URegistroBackoffice.h"

#include "backoffice/forms/UMalaDiretaTelas.h"
#include "backoffice/forms/UProcessosTelas.h"
#include "backoffice/forms/UProspeccaoTelas.h"
#include "backoffice/forms/UfchEntrega.h"
#include "backoffice/forms/UfchRotas.h"
#include "backoffice/forms/UfmdEntrega.h"
#include "backoffice/forms/UfrmClienteRota.h"
#include "backoffice/forms/UlstEntrega.h"
#include "backoffice/forms/UlstRotas.h"
#include "backoffice/forms/UfchVendas.h"
#include "backoffice/forms/UfmdVendas.h"
#include "backoffice/forms/UlstVendas.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"

// The lambdas keep consultas as a bare pointer, so the data module must outlive the last window
// made through mdi. Their copies of conexao refer to the same database connection, not to new
// ones. The string is the key that callers must spell alike; the compiler does not tie it to the
// class beside it.
void RegistrarTelasBackoffice(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao) {
  mdi.Registrar(QStringLiteral("TlstEntrega"), [consultas, conexao] { return new TlstEntrega(consultas->zqEntrega, conexao); });
  mdi.Registrar(QStringLiteral("TfmdEntrega"), [consultas, conexao] { return new TfmdEntrega(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchEntrega"), [consultas] { return new TfchEntrega(consultas->dsEntregaItens); });
  mdi.Registrar(QStringLiteral("TlstRotas"), [consultas, conexao] { return new TlstRotas(consultas->zqRotas, conexao); });
  mdi.Registrar(QStringLiteral("TfchRotas"), [consultas, conexao] { return new TfchRotas(consultas->dsRotas, conexao); });
  mdi.Registrar(QStringLiteral("TfrmClienteRota"), [conexao] { return new TfrmClienteRota(conexao); });
  mdi.Registrar(QStringLiteral("TlstProspeccao"), [consultas, conexao] { return new TlstProspeccao(consultas->zqProspeccao, conexao); });
  mdi.Registrar(QStringLiteral("TfchProspeccao"), [consultas, conexao] { return new TfchProspeccao(consultas->dsProspeccao, conexao); });
  mdi.Registrar(QStringLiteral("TfrmIndicadorProspeccao"), [conexao] { return new TfrmIndicadorProspeccao(conexao); });
  mdi.Registrar(QStringLiteral("TfrmMapaVenda"), [conexao] { return new TfrmMapaVenda(conexao); });
  mdi.Registrar(QStringLiteral("TlstMontaMalaDireta"), [consultas, conexao] { return new TlstMontaMalaDireta(consultas->zqMalaDireta, conexao); });
  mdi.Registrar(QStringLiteral("TfchMontaMalaDireta"), [consultas, conexao] { return new TfchMontaMalaDireta(consultas->dsMalaDireta, conexao); });
  // Receives the same zqMalaDireta object as TlstMontaMalaDireta, so a change one window makes to
  // that query is met by the other.
  mdi.Registrar(QStringLiteral("TfrmTextoContrato"), [consultas, conexao] { return new TfrmTextoContrato(consultas->zqMalaDireta, conexao); });
  mdi.Registrar(QStringLiteral("TlstVendas"), [consultas, conexao] { return new TlstVendas(consultas->zqVendas, conexao); });
  // The connection comes first here, and the second argument is the people query, not the order
  // query that the list uses.
  mdi.Registrar(QStringLiteral("TfmdVendas"), [consultas, conexao] { return new TfmdVendas(conexao, consultas->zqPessoas); });
  mdi.Registrar(QStringLiteral("TfchVendas"), [conexao] { return new TfchVendas(conexao); });
  mdi.Registrar(QStringLiteral("TfrmManutencaoProcessos"), [consultas, conexao] { return new TfrmManutencaoProcessos(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TlstProcessosBase"), [consultas, conexao] { return new TlstProcessosBase(consultas->zqProcessosBase, conexao); });
  mdi.Registrar(QStringLiteral("TfchProcessosBase"), [consultas] { return new TfchProcessosBase(consultas->dsProcessosBase); });
  mdi.Registrar(QStringLiteral("TlstCriaProcessos"), [consultas, conexao] { return new TlstCriaProcessos(consultas->zqProcessos, conexao); });
  mdi.Registrar(QStringLiteral("TfmdCriaProcessos"), [consultas, conexao] { return new TfmdCriaProcessos(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchCriaProcessos"), [consultas, conexao] { return new TfchCriaProcessos(consultas, conexao); });
}
