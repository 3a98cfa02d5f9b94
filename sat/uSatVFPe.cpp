// The VFP-e (payment validator) operations of TSat.
#include "sat/uSat.h"

bool TSat::EnviarPagamento(const QString&, const QString&, const QString&, Currency, Currency, QString& AMsgRetorno) {
  AMsgRetorno.clear();
  return false;
}

bool TSat::VerificarStatusValidador(const QString&, QString& AMsgRetorno) {
  AMsgRetorno.clear();
  return false;
}

bool TSat::EnviarStatusValidador(const QString&, const QString&, const QString&, const QString&, const QString&,
                                 const QString&, const QString&, const QString&, Currency, const QString&,
                                 const QString&, QString& AMsgRetorno) {
  AMsgRetorno.clear();
  return false;
}

bool TSat::RespostaFiscal(const QString&, const QString&, const QString&, const QString&, const QString&,
                          const QString&, const QString&, const QString&, QString& AMsgRetorno) {
  AMsgRetorno.clear();
  return false;
}

TRespVPFE& TSat::GetRespVPFE() { return *RespVPFE; }

QString TSat::CodigoBandeira(const QString&) { return QStringLiteral("99"); }
