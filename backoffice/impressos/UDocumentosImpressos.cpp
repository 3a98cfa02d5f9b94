/*
 * Builds the form of the requested document on the stack, fills it with the caller's data and
 * either runs it as a dialog or prints at once. Forms that read the database take their connection
 * from Conexao, and the form is gone when the method returns.
 */
#include "backoffice/impressos/UDocumentosImpressos.h"

#include "backoffice/impressos/UrptBoletos.h"
#include "backoffice/impressos/UrptCarneBloqueto.h"
#include "backoffice/impressos/UrptMovimentacaoCaixa.h"
#include "backoffice/impressos/UrptNotaPromissoria.h"
#include "backoffice/impressos/UrptReciboConta.h"
#include "core/UQuery.h"
#include "shell/forms/UlstBase.h"

// Climbs from pai itself through its parents and takes the first list screen whose ZQMestre is
// set; a list without one is passed over. A null pai goes straight to the default.
QSqlDatabase TDocumentosImpressos::Conexao(QWidget* pai) const {
  for (QWidget* w = pai; w; w = w->parentWidget())
    if (auto* lista = dynamic_cast<TlstBase*>(w); lista && lista->ZQMestre) return lista->ZQMestre->Connection();
  return fConexao ? fConexao() : QSqlDatabase();
}

void TDocumentosImpressos::ReciboConta(QWidget* pai, const QString& idConta, bool Direto) {
  TrptReciboConta f(pai, Conexao(pai));
  f.IdConta = idConta;
  if (Direto) {
    // Execute runs first, so that BtnPrintClick finds the stored printer type.
    f.Execute();
    f.BtnPrintClick();
  } else {
    f.exec();
  }
}

void TDocumentosImpressos::NotaPromissoria(QWidget* pai, const TNotaPromissoria& nota) {
  TrptNotaPromissoria f(pai);
  f.Nota = nota;
  f.exec();
}

void TDocumentosImpressos::CarneBloqueto(QWidget* pai, TTipoOrigem tipoOrigem, const QString& idOrigem) {
  TrptCarneBloqueto f(pai, Conexao(pai));
  f.TipoOrigem = tipoOrigem;
  f.IdOrigem = idOrigem;
  f.BtnPrintClick();
}
void TDocumentosImpressos::UnicoBoleto(QWidget* pai, const QString& ids) {
  TrptUnicoBoleto f(pai, Conexao(pai));
  f.IDs = ids;
  f.exec();
}
void TDocumentosImpressos::CarneBoleto(QWidget* pai, const QString& tipoOrigem, const QString& idOrigem) {
  TrptCarneBoleto f(pai, Conexao(pai));
  f.TipoOrigem = tipoOrigem;
  f.IdOrigem = idOrigem;
  f.exec();
}
void TDocumentosImpressos::MovimentacaoCaixa(QWidget* pai, const TMovimentacaoCaixa& movimento) {
  TrptMovimentacaoCaixa f(pai, Conexao(pai));
  f.Preencher(movimento);
  f.Imprimir();
}
