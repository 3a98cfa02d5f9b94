#pragma once
// UTransferenciaLoja: what the screens of one store transfer read besides
// the shared datasets: the store lookup ("Lista auxiliar de Lojas", every
// person), the store chosen in it with the columns the header copies, the
// total of the transfer's lines that are not cancelled, and the list filter
// that leaves one transfer (or none, for a new one) in the header dataset.
// Every value reaches the server as a bound parameter; the filter holds only
// a number.

#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>

namespace TransferenciaLoja {

// The store lookup (markers "%%"): first column the person's key.
QStringList SQLLojas();

// The columns of the header that come from the store.
struct TLoja {
  std::int64_t IdPessoa = 0;
  QString RazaoSocial, CpfCnpj, RgIe, UF, Cidade, Bairro, Logradouro, Numero, Complemento, Cep, Telefone, Email;
  int CodCidade = 0;
};
// Raises "Loja não encontrada." for an unknown key.
TLoja LerLoja(QSqlDatabase conexao, std::int64_t idPessoa);

// The sum of subTotal over the transfer's lines whose cancelado is "N".
Currency TotalTransferencia(QSqlDatabase conexao, std::int64_t idMovimentacao);

// Cancelling a transfer whose file was exported: the other store may have
// received it, and the cancel gives the goods back here without taking them
// from there.  When the stored transfer is not cancelled and its file left,
// asks (default No), naming when; true when it may be cancelled (a transfer
// never exported, or the user said Yes).
bool ConfirmarCancelamento(QSqlDatabase conexao, std::int64_t idMovimentacao, const QString& titulo);

// The header dataset's filter for one transfer; for 0 none ("(1=2)").
QString FiltroTransferencia(std::int64_t idMovimentacao);

}  // namespace TransferenciaLoja
