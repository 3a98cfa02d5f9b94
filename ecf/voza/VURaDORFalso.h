/*
 * Lets the component run whole coupon, report and reading flows without hardware, because
 * TComponenteFalso overrides the driver factory and returns a TDriverFalso for the Epson model. A
 * command given to the driver passes its name and formatted arguments to C, which appends them to
 * Chamadas and then raises if Falhar asks for it. The state, counter and total readers leave no
 * trace there; they answer from Estados, Valores and plain fields that a test sets beforehand
 * through D(). TRFDFalso takes the place of the RFD writer and keeps a call list of its own, while
 * the two functions at the end fill in a TVOZaRFD.
 */
#pragma once
// A fiscal printer that exists only in memory, for the component's tests and
// benchmark: every printer operation is recorded as "Name(arg|arg...)" in
// Chamadas; the state comes from a script (each read takes the next state,
// the last one stays), counters and totals from Valores; the operations
// named in Falhar raise (as many times as given, -1 always).

#include "ecf/voza/VOZaRFD.h"
#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QMap>

namespace vuradorfalso {

class TDriverFalso : public TVURaDORClass {
 public:
  using TVURaDORClass::TVURaDORClass;

  // In call order. A call that raises is listed too, since C appends before it looks at Falhar.
  QStringList Chamadas;
  // Must keep at least one entry, because Estado() takes first() without testing for an empty
  // list.
  QList<TVURaDOREstado> Estados{estLivre};
  // These three keys have no default in their readers, so removing one makes its reader return a
  // null text. The other readers bring their own default.
  QMap<QString, QString> Valores{{QStringLiteral("NumCupom"), QStringLiteral("000123")},
                                 {QStringLiteral("NumSerie"), QStringLiteral("EP0512345678")},
                                 {QStringLiteral("NumECF"), QStringLiteral("001")}};
  double ValorSubtotal = 0, ValorTotalPago = 0, ValorGrandeTotal = 0;
  // Keyed by the bare operation name, without arguments, so both overloads of LeituraMemoriaFiscal
  // share one entry.
  QMap<QString, int> Falhar;
  int Estornados = 0;
  bool Arredondando = false;

  // The component's MFD readings go through TestaSeE_MFD, which refuses a driver that does not
  // report MFD; their tests set this flag first.
  void SetMFD(bool v) { fpMFD = v; }
  void SetColunas(int v) { fpColunas = v; }
  void SetModelo(const QString& v) { fpModeloStr = v; }

  // ---- State and readers ----
  void Ativar() override { fpAtivo = true; }
  // Activation and deactivation only flip the inherited flag: no port is opened, nothing is
  // recorded, and Falhar has no effect on them.
  void Desativar() override { fpAtivo = false; }
  // Reading has a side effect. With the states A and B in the script the first read gives A and
  // every later one B, so reads made by the component itself use up entries too. With a single
  // state, code that compares the state before and after a command sees no change.
  TVURaDOREstado Estado() override {
    const TVURaDOREstado e = Estados.first();
    if (Estados.size() > 1) Estados.removeFirst();
    return e;
  }
  QString NumCupom() override { return Valores.value(QStringLiteral("NumCupom")); }
  QString NumSerie() override { return Valores.value(QStringLiteral("NumSerie")); }
  QString NumECF() override { return Valores.value(QStringLiteral("NumECF")); }
  // From here on a missing key gives the default in the call. A key set to an empty text still
  // gives the empty text, because QMap::value falls back only when the key is absent.
  QString NumCRZ() override { return Valores.value(QStringLiteral("NumCRZ"), QStringLiteral("0001")); }
  QString NumCCF() override { return Valores.value(QStringLiteral("NumCCF"), QStringLiteral("000045")); }
  QString NumGNF() override { return Valores.value(QStringLiteral("NumGNF"), QStringLiteral("000010")); }
  QString NumGRG() override { return Valores.value(QStringLiteral("NumGRG"), QStringLiteral("000003")); }
  QString NumCDC() override { return Valores.value(QStringLiteral("NumCDC"), QStringLiteral("0002")); }
  QString NumCRO() override { return Valores.value(QStringLiteral("NumCRO"), QStringLiteral("001")); }
  QString NumVersao() override { return Valores.value(QStringLiteral("NumVersao"), QStringLiteral("01.00.00")); }
  QString CNPJ() override { return Valores.value(QStringLiteral("CNPJ"), QStringLiteral("01.234.567/0001-22")); }
  QString IE() override { return Valores.value(QStringLiteral("IE"), QStringLiteral("012.345.678.90")); }
  // A fixed clock, so that texts built from it are the same on whatever day the tests run.
  QDateTime DataHora() override { return QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30)); }
  // The null time becomes midnight. It is a field apart from DataHora, so a test can put the
  // movement on another day than the clock.
  QDateTime Movimento{QDate(2026, 3, 14), QTime()};
  QDateTime DataMovimento() override { return Movimento; }
  double Subtotal() override { return ValorSubtotal; }
  double TotalPago() override { return ValorTotalPago; }
  double GrandeTotal() override { return ValorGrandeTotal; }
  bool Arredonda() override { return Arredondando; }

  // ---- Tables ----
  void CarregaAliquotas() override {
    // The base loader runs before the entry is added, so nothing it does to the table can drop the
    // entry. The two loaders below keep the same order.
    TVURaDORClass::CarregaAliquotas();
    TVURaDORAliquota a;
    a.Indice = QStringLiteral("01");
    a.Aliquota = 18;
    AdicionaAliquota(a);
  }
  void CarregaFormasPagamento() override {
    TVURaDORClass::CarregaFormasPagamento();
    QList<TVURaDORFormaPagamento>& l = FormasPagamento();
    TVURaDORFormaPagamento d;
    d.Indice = QStringLiteral("01");
    d.Descricao = QStringLiteral("DINHEIRO");
    d.PermiteVinculado = false;
    // Copied from the first method, so a field set on d above also reaches c unless it is
    // overwritten here. The two entries differ in PermiteVinculado, which gives a test one method
    // of each kind.
    TVURaDORFormaPagamento c = d;
    c.Indice = QStringLiteral("02");
    c.Descricao = QStringLiteral("CARTAO");
    c.PermiteVinculado = true;
    l << d << c;
  }
  void CarregaComprovantesNaoFiscais() override {
    TVURaDORClass::CarregaComprovantesNaoFiscais();
    QList<TVURaDORComprovanteNaoFiscal>& l = ComprovantesNaoFiscais();
    TVURaDORComprovanteNaoFiscal c;
    c.Indice = QStringLiteral("01");
    c.Descricao = QStringLiteral("RECEBIMENTO");
    l << c;
  }

  // ---- Coupon ----
  void AbreCupom() override { C(QStringLiteral("AbreCupom")); }
  // The trailing int is left out of the record, so a test cannot check it through Chamadas.
  void VendeItem(const QString& Codigo, const QString& Descricao, const QString& Aliquota, double Qtd, double VU,
                 double VDA, const QString& Unidade, const QString& Tipo, const QString& DA, int) override {
    C(QStringLiteral("VendeItem"), {Codigo, Descricao, Aliquota, N(Qtd), N(VU), N(VDA), Unidade, Tipo, DA});
  }
  void SubtotalizaCupom(double v, const QByteArray& m) override {
    // Messages arrive as ANSI bytes and are recorded as text, so that expected values can be
    // written as ordinary strings.
    C(QStringLiteral("SubtotalizaCupom"), {N(v), AnsiParaTexto(m)});
  }
  void EfetuaPagamento(const QString& c, double v, const QByteArray& o, bool vinc, int) override {
    C(QStringLiteral("EfetuaPagamento"), {c, N(v), AnsiParaTexto(o), vinc ? QStringLiteral("S") : QStringLiteral("N")});
  }
  void FechaCupom(const QByteArray& o, int) override { C(QStringLiteral("FechaCupom"), {AnsiParaTexto(o)}); }
  void CancelaCupom(int n) override { C(QStringLiteral("CancelaCupom"), {QString::number(n)}); }
  void CancelaItemVendido(int n) override { C(QStringLiteral("CancelaItemVendido"), {QString::number(n)}); }

  // ---- Non-fiscal ----
  void AbreNaoFiscal(const QString& d, const QString&, const QString&) override { C(QStringLiteral("AbreNaoFiscal"), {d}); }
  // Drops the trailing bytes, as the next two methods do; FechaNaoFiscal does record its own.
  void RegistraItemNaoFiscal(const QString& c, double v, const QByteArray&) override {
    C(QStringLiteral("RegistraItemNaoFiscal"), {c, N(v)});
  }
  void SubtotalizaNaoFiscal(double v, const QByteArray&) override { C(QStringLiteral("SubtotalizaNaoFiscal"), {N(v)}); }
  void EfetuaPagamentoNaoFiscal(const QString& c, double v, const QByteArray&, bool) override {
    C(QStringLiteral("EfetuaPagamentoNaoFiscal"), {c, N(v)});
  }
  void FechaNaoFiscal(const QByteArray& o, int) override { C(QStringLiteral("FechaNaoFiscal"), {AnsiParaTexto(o)}); }
  void CancelaNaoFiscal() override { C(QStringLiteral("CancelaNaoFiscal")); }
  // The record holds value, cnf and fpg in that order; the bytes and the final int are dropped.
  // Suprimento follows the same form.
  void Sangria(double v, const QByteArray&, const QString& cnf, const QString& fpg, int) override {
    C(QStringLiteral("Sangria"), {N(v), cnf, fpg});
  }
  void Suprimento(double v, const QByteArray&, const QString& cnf, const QString& fpg, int) override {
    C(QStringLiteral("Suprimento"), {N(v), cnf, fpg});
  }
  // The count comes from Estornados, which the test sets. If Falhar names this operation, C raises
  // and no count is returned.
  int EstornaCCD(bool) override {
    C(QStringLiteral("EstornaCCD"));
    return Estornados;
  }

  // ---- Reports ----
  void AbreRelatorioGerencial(int i) override { C(QStringLiteral("AbreRelatorioGerencial"), {QString::number(i)}); }
  void LinhaRelatorioGerencial(const QByteArray& l, int) override {
    C(QStringLiteral("LinhaRelatorioGerencial"), {AnsiParaTexto(l)});
  }
  void AbreCupomVinculado(const QString& coo, const QString& fpg, const QString&, double v) override {
    C(QStringLiteral("AbreCupomVinculado"), {coo, fpg, N(v)});
  }
  void LinhaCupomVinculado(const QByteArray& l) override { C(QStringLiteral("LinhaCupomVinculado"), {AnsiParaTexto(l)}); }
  void FechaRelatorio() override { C(QStringLiteral("FechaRelatorio")); }

  // ---- Readings ----
  void LeituraX() override {
    C(QStringLiteral("LeituraX"));
    // Leaves an answer that a test can look for after the component's LeituraX, which keeps it
    // across the RFD call. It is set after C, so a reading that fails leaves the former answer in
    // place.
    RespostaComando = "leitura";
  }
  // Does not change the state: a test that wants the reduction to show must put the later state in
  // Estados.
  void ReducaoZ(const QDateTime&) override { C(QStringLiteral("ReducaoZ")); }
  void LeituraMemoriaFiscal(const QDateTime& a, const QDateTime& b, bool s) override {
    C(QStringLiteral("LeituraMemoriaFiscal"), {FormatarData(a), FormatarData(b), s ? QStringLiteral("S") : QStringLiteral("C")});
  }
  // Recorded under the same name as the overload by date; only the arguments tell them apart, as
  // in LeituraMemoriaFiscal(1|5|S).
  void LeituraMemoriaFiscal(int a, int b, bool s) override {
    C(QStringLiteral("LeituraMemoriaFiscal"), {QString::number(a), QString::number(b), s ? QStringLiteral("S") : QStringLiteral("C")});
  }
  void LeituraMFDSerial(int a, int b, QStringList& l, const TVURaDORTiposDocumento&) override {
    C(QStringLiteral("LeituraMFDSerial"), {QString::number(a), QString::number(b)});
    // Appends without clearing, so lines already in the caller's list stay in front.
    l << QStringLiteral("linha");
  }
  void ArquivoMF_Binario_DLL(const QByteArray& nome) override {
    // Stands outside the try block, so a failure asked for in Falhar reaches the caller, while a
    // failed write does not.
    C(QStringLiteral("ArquivoMF_Binario_DLL"), {QString::fromLocal8Bit(nome)});
    // Like the printer's library, a folder it cannot write leaves no file and
    // raises nothing: the component finds the file missing.
    try {
      GravarArquivoInteiro(QString::fromLocal8Bit(nome), ConteudoBinario);
    } catch (const std::exception&) {
    }
  }
  void ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD t, const QByteArray& nome, const QByteArray& a,
                              const QByteArray& b) override {
    // Records only and writes no file, unlike ArquivoMF_Binario_DLL. The download type appears as
    // the enum's number, so reordering that enum changes the expected texts.
    C(QStringLiteral("ArquivoMFD_Binario_DLL"), {QString::number(int(t)), QString::fromLocal8Bit(nome),
                                                 QString::fromLatin1(a), QString::fromLatin1(b)});
  }
  // The length is given because the bytes hold a zero; without it the text would end there.
  QByteArray ConteudoBinario = QByteArray("\x01\x02MF\x00\xff", 6);

  // ---- Identification ----
  void IdentificaPAF(const QString& n, const QString& m) override { C(QStringLiteral("IdentificaPAF"), {n, m}); }

 private:
  static QString N(double v) { return FloatParaTexto(v); }
  // With no arguments the record is the bare name, as in AbreCupom; a list holding one empty text
  // gives FechaCupom() with the parentheses. Arguments are joined as they are, so one that
  // contains a bar looks like two.
  void C(const QString& nome, const QStringList& args = {}) {
    Chamadas << (args.isEmpty() ? nome : nome + QLatin1Char('(') + args.join(QLatin1Char('|')) + QLatin1Char(')'));
    auto f = Falhar.find(nome);
    if (f != Falhar.end() && f.value() != 0) {
      // With 2 in Falhar the first two calls raise and count down to 0; the entry then stays but
      // no longer matters. A negative value is not counted down and raises on each call.
      if (f.value() > 0) --f.value();
      throw EVURaDORErro(QStringLiteral("falhou: ") + nome);
    }
  }
};

// The component whose Epson model takes the in-memory printer.
class TComponenteFalso : public TVURaDORComponente {
 public:
  TComponenteFalso() {
    // TComponenteFalso is already the object's type when this body runs, so a CriarDriver call
    // made from SetModelo reaches the override below. From a base constructor it would not.
    SetModelo(ecfEpson);
    SetPorta(QStringLiteral("COM7"));
  }
  // Raises std::bad_cast when the current driver is not the in-memory one, for example after
  // another model was selected.
  TDriverFalso& D() { return dynamic_cast<TDriverFalso&>(ECF()); }

 protected:
  std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo m) override {
    // Only the Epson model is replaced; the others still get the driver that the component would
    // normally create.
    if (m == ecfEpson) return std::make_unique<TDriverFalso>(this);
    return TVURaDORComponente::CriarDriver(m);
  }
};

// A daily-file writer that only records what the component asks of it.
class TRFDFalso : public IVURaDORRFD {
 public:
  // Separate from the driver's list, so the two do not show whether a printer command came before
  // or after an RFD call.
  QStringList Chamadas;
  // Set by the test alone: Ativar and Desativar are recorded but leave it as it is.
  bool fAtivo = true;
  bool Ativo() const override { return fAtivo; }
  bool IgnoraEcfMfd() const override { return true; }
  void Ativar() override { Chamadas << QStringLiteral("Ativar"); }
  void Desativar() override { Chamadas << QStringLiteral("Desativar"); }
  void VerificaParametros() override { Chamadas << QStringLiteral("VerificaParametros"); }
  void AbreCupom() override { Chamadas << QStringLiteral("AbreCupom"); }
  void VendeItem(const QString& c, const QString&, double q, double v, const QString& u, double da,
                 const QString& a) override {
    // The texts go into one arg call, which replaces all the marks in one pass, so a percent sign
    // in the code or unit is not taken for a mark. The description is not recorded.
    Chamadas << QStringLiteral("VendeItem(%1|%2|%3|%4|%5|%6)").arg(c, FloatParaTexto(q), FloatParaTexto(v), u,
                                                                    FloatParaTexto(da), a);
  }
  void CancelaItemVendido(int n) override { Chamadas << QStringLiteral("CancelaItemVendido(%1)").arg(n); }
  void SubTotalizaCupom(double v) override { Chamadas << QStringLiteral("SubTotalizaCupom(%1)").arg(FloatParaTexto(v)); }
  void EfetuaPagamento(const QString& d, double v) override {
    Chamadas << QStringLiteral("EfetuaPagamento(%1|%2)").arg(d, FloatParaTexto(v));
  }
  void FechaCupom() override { Chamadas << QStringLiteral("FechaCupom"); }
  void CancelaCupom(int coo) override { Chamadas << QStringLiteral("CancelaCupom(%1)").arg(coo); }
  void Documento(const QString& d) override { Chamadas << QStringLiteral("Documento(%1)").arg(d); }
  // The reduction's data is not kept, so only the fact of the call can be checked.
  void ReducaoZ(const QByteArray&) override { Chamadas << QStringLiteral("ReducaoZ"); }
};

// The software house of the RFD writer's files.
inline void SoftwareHouseRFD(TVOZaRFD& rfd) {
  rfd.SetSH_RazaoSocial(QStringLiteral("SOFTWARE HOUSE LTDA"));
  rfd.SetSH_CNPJ(QStringLiteral("98.765.432/0001-10"));
  rfd.SetSH_NomeAplicativo(QStringLiteral("TARV PDV"));
  rfd.SH_VersaoAplicativo = QStringLiteral("1.0");
}

// What the user completes in "VOZaRFD.ini" after the first activation.
inline void CompletarIdentificacaoRFD(TVOZaRFD& rfd) {
  rfd.ECF_RFDID = QStringLiteral("EP5");
  rfd.CONT_RazaoSocial = QStringLiteral("MERCADO EXEMPLO");
  rfd.CONT_Endereco = QStringLiteral("RUA UM, 1");
  rfd.CONT_NumUsuario = 1;
  rfd.CONT_DataHoraCadastro = QDateTime(QDate(2025, 1, 2), QTime(8, 0, 0));
  rfd.CONT_CROCadastro = 1;
  // Until this call the values above live only in the object, and a writer created later could not
  // read them from the INI.
  rfd.GravarINI();
}

}  // namespace vuradorfalso
