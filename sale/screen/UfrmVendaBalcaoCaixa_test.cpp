/*
 * Lets tests swap the till singleton and the till's forms. ReiniciarControleCaixa ties a new
 * instance to the test's connection and must run before AbrirCaixa; the recording forms note the
 * commands in a log.
 */
#include "sale/screen/VendaBalcaoCaixaTeste.h"

#include "sale/till/UControleCaixa.h"

namespace vendabalcaoteste {

void ReiniciarControleCaixa(QSqlDatabase conexao) {
  TControleCaixa::DeleteInstance();
  TControleCaixa::GetInstance(conexao);
}

void EncerrarControleCaixa() { TControleCaixa::DeleteInstance(); }

// The connection passed is empty: the instance ReiniciarControleCaixa made is expected to exist
// already.
bool AbrirCaixa(int caixa, int operador) { return TControleCaixa::GetInstance(QSqlDatabase())->AbrirCaixa(caixa, operador, false); }

namespace {

class TFormulariosRegistrando : public IFormulariosCaixa {
 public:
  explicit TFormulariosRegistrando(QStringList& log) : fLog(log) {}
  bool BatimentoCaixa(int, std::vector<TLinhaBatimento>&) override { return false; }
  int SangriaFechamento(int, Currency) override { return 0; }
  void VisualizarCaixa(const QStringList&) override {}
  bool Suprimento() override { return Registrar("Suprimento"); }
  bool Sangria() override { return Registrar("Sangria"); }
  bool LancaDespesa() override { return Registrar("Despesa"); }
  bool ReimprimirSuprimentoSangria() override { return Registrar("Reimprimir"); }
  void RelatorioFechamento(int Turno) override { fLog << QStringLiteral("Relatorio %1").arg(Turno); }

 private:
  bool Registrar(const char* nome) {
    fLog << QString::fromLatin1(nome);
    return true;
  }
  // Held by reference: the caller's list must outlive the installed forms, so null is passed to
  // FormulariosRegistrando before the list goes.
  QStringList& fLog;
};

}  // namespace

void FormulariosRegistrando(QStringList* log) {
  SetFormulariosCaixa(log ? std::make_unique<TFormulariosRegistrando>(*log) : nullptr);
}

}  // namespace vendabalcaoteste
