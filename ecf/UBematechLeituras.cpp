// TBematech: day state, counters, clock, identification, payment methods,
// rates, and the data of the last Z reduction with its totalisers.
#include "core/UQuery.h"
#include "core/UString.h"
#include "ecf/UBemaFI32.h"
#include "ecf/UBematech.h"
#include "voza/base/VOZaUtil.h"

#include <algorithm>

namespace {

// The printer's six-digit date when it has none to give. ReducaoZPendente and GetUltimaRZData test
// for it.
const QString kZeros = QStringLiteral("000000");

// Grand totals and totalisers have more digits than 32 bits can hold. Empty text raises, as does
// anything that is not a number.
qint64 Inteiro64(const QString& texto) {
  bool ok = false;
  const qint64 v = texto.toLongLong(&ok);
  if (!ok) throw Exception(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(texto));
  return v;
}

// For the short counters of the Z data. Leading zeros are harmless, "0012" being 12, while empty
// or overflowing text raises.
int Inteiro(const QString& texto) {
  bool ok = false;
  const int v = texto.toInt(&ok);
  if (!ok) throw Exception(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(texto));
  return v;
}

// Digits in cents as an amount.
Currency Centavos(const QString& texto) { return Currency::FromRaw(Inteiro64(texto) * 100); }

// A number of the Z data read as money and divided by 100.
Currency ValorZ(const QString& texto) {
  // The field has no decimal mark, so it is first read as whole units and then divided:
  // "00000000012345" reads as 12345, raw 123450000, and a hundredth of that is raw 1234500, or
  // 123,45.
  bool ok = false;
  const Currency c = Currency::FromString(texto, &ok);
  // A field taken beyond the end of the Z data is an empty string, and the second test makes it
  // raise instead of counting as zero.
  if (!ok || texto.isEmpty()) throw Exception(QStringLiteral("\"%1\" não é um valor válido.").arg(texto));
  return Currency::FromRaw(c.Raw() / 100);
}

// In these patterns "mm" is the month and "nn" the minutes, unlike the Qt patterns used for
// formatting dates.
QDate Data6(const QString& texto) { return TextoParaData(QStringLiteral("ddmmyy"), texto); }
QTime Hora6(const QString& texto) { return TextoParaHora(QStringLiteral("hhnnss"), texto); }

// Model and version together are the key, codigo the answer. Versions are kept as text because the
// printers write them in several forms, such as "2.12", "212" and "0315".
struct TModelo {
  const char* modelo;
  const char* versao;
  const char* codigo;
};
// A version such as "010000" recurs under several models, but each pair of model and version
// appears once, so the order of the rows does not affect the search in GetIdentificacao.
const TModelo kModelos[] = {
    {"Kit ECF-IF FM-20 FI", "2.12", "030101"}, {"MP-20 FI", "2.0", "030201"},
    {"ECF-IF MP-20 FI", "210", "030202"},      {"ECF-IF MP-20 FI", "212", "030203"},
    {"MP-20 FI DUAL", "0315", "030301"},       {"MP-20 FI DUAL R", "0321", "030401"},
    {"MP-20 FI II", "0300", "030501"},         {"MP-20 FI II", "0305", "030502"},
    {"MP-20 FI II", "0310", "030503"},         {"MP-20 FI II", "0315", "030504"},
    {"MP-20 FI II", "0322", "030505"},         {"MP-20 FI II", "0325", "030506"},
    {"MP-20 FI II", "0326", "030507"},         {"MP-20 FI II", "0331", "030508"},
    {"MP-20 FI II R", "0300", "030601"},       {"MP-20 FI II R", "0310", "030602"},
    {"MP-20 FI II R", "0320", "030603"},       {"MP-20 FI R", "110", "030701"},
    {"MP-2000 TH FI", "010000", "030801"},     {"MP-2000 TH FI", "010001", "030802"},
    {"MP-2000 TH FI", "010101", "030803"},     {"MP-2000 TH FI", "010202", "030804"},
    {"MP-2000 TH FI", "010302", "030805"},     {"MP-2000 TH FI", "010303", "030806"},
    {"MP-2100 TH FI", "010000", "030901"},     {"MP-2100 TH FI", "010100", "030902"},
    {"MP-2100 TH FI", "010001", "030903"},     {"MP-2100 TH FI", "010101", "030904"},
    {"MP-25 FI", "010000", "031001"},          {"MP-25 FI", "010101", "031002"},
    {"MP-25 FI", "010202", "031003"},          {"MP-25 FI", "010302", "031004"},
    {"MP-25 FI", "010102", "031005"},          {"MP-30 FI", "212", "031101"},
    {"MP-40 FI", "212", "031201"},             {"MP-40 FI", "213", "031202"},
    {"MP-40 FI II", "0300", "031301"},         {"MP-40 FI II", "0305", "031302"},
    {"MP-40 FI II", "0310", "031303"},         {"MP-40 FI II", "0321", "031304"},
    {"MP-40 FI II R", "0300", "031401"},       {"MP-40 FI II R", "0310", "031402"},
    {"MP-45 FI", "0321", "031501"},            {"MP-50 FI", "212", "031601"},
    {"MP-50 FI", "010000", "031602"},          {"MP-6000 TH FI", "010000", "031701"},
    {"MP-6000 TH FI", "010101", "031702"},     {"MP-6000 TH FI", "010202", "031703"},
    {"MP-6000 TH FI", "010302", "031704"},     {"MP-6000 TH FI", "010303", "031705"},
    {"MP-6100 TH FI", "010102", "031801"},     {"MP-6100 TH FI", "010302", "031802"},
    {"MP-3000 TH FI", "010000", "031901"},     {"MP-3000 TH FI", "010100", "031902"},
    {"MP-3000 TH FI", "010101", "031903"},     {"MP-7000 TH FI", "010001", "032001"},
    {"MP-4000 TH FI", "010001", "032101"},
};
// A row dropped or added by accident stops the build; change the number together with the table.
static_assert(sizeof kModelos / sizeof kModelos[0] == 57);

}  // namespace

// ---- Day state ----

bool TBematech::DiaFiscalFechado() {
  return Guarda("DiaFiscalFechado", [&] {
    // Size 7 is six digits and the terminator. The day counts as closed when the last reduction's
    // movement date equals the printer's own date, not the computer's, both compared as text.
    const QString ultimaZ = Ler("Bematech_FI_DataMovimentoUltimaReducaoMFD", 7);
    return ultimaZ == Relogio().first;
  });
}

bool TBematech::ReducaoZPendente() {
  return Guarda("ReducaoZPendente", [&] {
    const QString a = Ler("Bematech_FI_DataMovimento", 7);
    const QString b = Ler("Bematech_FI_DataMovimentoUltimaReducaoMFD", 7);
    const QString c = Relogio().first;
    // Pending means an earlier day is still open: clock 100324, movement 090324 and last reduction
    // 080324 give true. A last reduction dated 100324 gives false, as does a printer with no
    // movement date or no reduction yet.
    return a != kZeros && b != kZeros && a != c && b != c;
  });
}

// Fixed answer, like those of the methods just below; the printer is not asked.
bool TBematech::LeituraXPendente() { return false; }
bool TBematech::HorarioVerao() { return false; }
void TBematech::MudaHorarioVerao() {}
bool TBematech::GetDescontoISS() { return true; }
int TBematech::GetCER(const QString&, QChar) { return 0; }
QString TBematech::GetNome() { return QStringLiteral("BEMATECH"); }
QString TBematech::GetTipoECF() { return QStringLiteral("ECF-IF"); }
QString TBematech::GetChavePublica(const QString&) { throw Exception(QStringLiteral("Não Implementado para Bematech.")); }
QString TBematech::GetExpoentePublico(const QString&) {
  throw Exception(QStringLiteral("Não Implementado para Bematech."));
}

// ---- Counters ----

int TBematech::GetCCF() { return Guarda("GetCCF", [&] { return LerInteiro("Bematech_FI_ContadorCupomFiscalMFD", 7); }); }
int TBematech::GetCDC() {
  return Guarda("GetCDC", [&] { return LerInteiro("Bematech_FI_ContadorComprovantesCreditoMFD", 5); });
}
// AbreCupomFiscal relies on this right after opening, to learn the number of the new coupon.
int TBematech::GetCOOAtual() { return Guarda("GetCOOAtual", [&] { return LerInteiro("Bematech_FI_NumeroCupom", 7); }); }
int TBematech::GetCRO() { return Guarda("GetCRO", [&] { return LerInteiro("Bematech_FI_NumeroIntervencoes", 5); }); }
int TBematech::GetCRZ() { return Guarda("GetCRZ", [&] { return LerInteiro("Bematech_FI_NumeroReducoes", 5); }); }
int TBematech::GetGNF() {
  return Guarda("GetGNF", [&] { return LerInteiro("Bematech_FI_NumeroOperacoesNaoFiscais", 7); });
}
int TBematech::GetGRG() {
  return Guarda("GetGRG", [&] { return LerInteiro("Bematech_FI_ContadorRelatoriosGerenciaisMFD", 7); });
}
int TBematech::GetNumECF() { return Guarda("GetNumECF", [&] { return LerInteiro("Bematech_FI_NumeroCaixa", 4); }); }

Currency TBematech::GetGT() {
  return Guarda("GetGT", [&] { return Centavos(Ler("Bematech_FI_GrandeTotal", 19)); });
}

// ---- Identification ----

QString TBematech::GetNumFabricacao() {
  // SerieParaArquivo takes the serial from here and checks its characters before using it in a
  // file name.
  return Guarda("GetNumFabricacao", [&] { return Ler("Bematech_FI_NumeroSerieMFD", 20); });
}
QString TBematech::GetNumOrdUsuario() {
  return Guarda("GetNumOrdUsuario", [&] { return Ler("Bematech_FI_NumeroSubstituicoesProprietario", 4); });
}
QString TBematech::GetVersaoFirmWare() {
  return Guarda("GetVersaoFirmWare", [&] { return Ler("Bematech_FI_VersaoFirmwareMFD", 7); });
}
// Same library call as GetVersaoFirmWare, so the two answers agree; this one is matched against
// the versions in kModelos.
QString TBematech::GetVersaoSB() { return Guarda("GetVersaoSB", [&] { return Ler("Bematech_FI_VersaoFirmwareMFD", 7); }); }

namespace {
// Brand, model and type of the printer, trimmed.
QStringList MarcaModeloTipo() {
  // The library writes into these buffers, so their sizes must not be reduced below what it fills.
  QByteArray marca(16, ' '), modelo(21, ' '), tipo(8, ' ');
  TBematech::VerificarRetorno(
      ChamarBemaFI32("Bematech_FI_MarcaModeloTipoImpressoraMFD", marca.data(), modelo.data(), tipo.data()));
  QStringList r;
  // Building the copy from constData ends the text at the first null, dropping leftover blanks
  // behind it. The order of the list matters: GetMarcaECF takes entry 0 and GetModeloECF entry 1.
  for (const QByteArray* b : {&marca, &modelo, &tipo}) r << AnsiParaTexto(QByteArray(b->constData())).trimmed();
  return r;
}
}  // namespace

QString TBematech::GetMarcaECF() { return Guarda("GetMarcaECF", [&] { return MarcaModeloTipo()[0]; }); }
QString TBematech::GetModeloECF() { return Guarda("GetModeloECF", [&] { return MarcaModeloTipo()[1]; }); }

QString TBematech::GetIdentificacao() {
  return Guarda("GetIdentificacao", [&] {
    const QString modelo = GetModeloECF(), versao = GetVersaoSB();
    // Both texts must match exactly. A printer missing from the table gives an empty string, not
    // an exception.
    for (const TModelo& m : kModelos)
      if (modelo == QLatin1String(m.modelo) && versao == QLatin1String(m.versao)) return QString::fromLatin1(m.codigo);
    return QString();
  });
}

// Returns the user recording, the basic software recording and the letter, in that order; the
// callers pick entries 1 and 2 by position.
QStringList TBematech::GravacaoSB() {
  QByteArray usuario(21, ' '), sb(21, ' '), letra(2, ' ');
  VerificarRetorno(ChamarBemaFI32("Bematech_FI_DataHoraGravacaoUsuarioSWBasicoMFAdicional", usuario.data(), sb.data(),
                                  letra.data()));
  QStringList r;
  for (const QByteArray* b : {&usuario, &sb, &letra}) r << AnsiParaTexto(QByteArray(b->constData())).trimmed();
  return r;
}

QString TBematech::GetLetraMFAuxiliar() {
  return Guarda("GetLetraMFAuxiliar", [&] { return GravacaoSB()[2].left(1); });
}

QDate TBematech::GetDataAtualizacaoSB() {
  try {
    // The date is the first ten characters of the recording and the time the last eight, so
    // "10/03/2024 14:05:09" is split without regard to what stands between them.
    return Guarda("GetDataAtualizacaoSB",
                  [&] { return TextoParaData(QStringLiteral("dd/mm/yyyy"), GravacaoSB()[1].left(10)); });
  } catch (const std::exception& e) {
    // The outer try sees the message after Guarda has added its prefix, hence a search within the
    // text. This one failure becomes a null date, which callers must expect; all others are raised
    // again.
    if (MensagemDe(e).contains(QLatin1String("Access violation"))) return QDate();
    throw;
  }
}

QTime TBematech::GetHoraAtualizacaoSB() {
  try {
    return Guarda("GetHoraAtualizacaoSB",
                  [&] { return TextoParaHora(QStringLiteral("hh:nn:ss"), GravacaoSB()[1].right(8)); });
  } catch (const std::exception& e) {
    // As with the date, a null QTime stands for a recording that could not be read.
    if (MensagemDe(e).contains(QLatin1String("Access violation"))) return QTime();
    throw;
  }
}

// ---- Clock ----

QDate TBematech::GetDataECF() { return Guarda("GetDataECF", [&] { return Data6(Relogio().first); }); }

QTime TBematech::GetHoraECF() {
  return Guarda("GetHoraECF", [&] {
    const QTime t = Hora6(Relogio().second);
    // A clock reading of exactly midnight is replaced by the computer's time; GetDataHoraECF keeps
    // it.
    return t == QTime(0, 0) ? QTime::currentTime() : t;
  });
}

QDateTime TBematech::GetDataHoraECF() {
  return Guarda("GetDataHoraECF", [&] {
    // Date and time come from one reading, so they belong together even around midnight, which
    // separate calls to GetDataECF and GetHoraECF could not ensure.
    const auto [data, hora] = Relogio();
    return QDateTime(Data6(data), Hora6(hora));
  });
}

QDate TBematech::GetDataUltMovimento() {
  return Guarda("GetDataUltMovimento", [&] {
    const QString d = Ler("Bematech_FI_DataMovimento", 7);
    bool ok = false;
    const int n = d.toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(d));
    // "000000" reads as 0, meaning no movement date, and the printer's current date takes its
    // place. The number serves this test alone; the date is parsed from the text.
    return n <= 0 ? GetDataECF() : Data6(d);
  });
}

QTime TBematech::GetHoraUltMovimento() {
  // The answer is date then time, six digits each, so "100324140509" yields "140509".
  return Guarda("GetHoraUltMovimento",
                [&] { return Hora6(Ler("Bematech_FI_DataHoraUltimoDocumentoMFD", 13).right(6)); });
}

// ---- Payment methods and rates ----

QStringList TBematech::GetFormasPagamento() {
  return Guarda("GetFormasPagamento", [&] {
    // The added comma closes the last entry, so the loop can treat it like the others and stops
    // once no comma is left.
    QString t = Ler("Bematech_FI_VerificaFormasPagamentoMFD", 920) + QLatin1Char(',');
    QStringList r;
    while (t.contains(QLatin1Char(','))) {
      // The name occupies the first 16 characters of an entry; whatever follows up to the comma is
      // thrown away. Entries with a blank name are skipped.
      const QString nome = t.left(16).trimmed();
      if (!nome.isEmpty()) r << nome;
      t.remove(0, t.indexOf(QLatin1Char(',')) + 1);
    }
    return r;
  });
}

void TBematech::PreencheAliquotas(TQuery& dsTabela, const QString& campoCodigo, const QString& campoDescricao,
                                  const QString& campoOrdem) {
  Guarda("PreencheAliquotas", [&] {
    // Fills an empty table and leaves one with rows untouched, so a rate changed on the printer
    // does not appear until the table is emptied.
    if (!dsTabela.IsEmpty()) return;
    static const char* const kFixas[][2] = {
        {"F1", "Substituição tributária"}, {"I1", "Isenção"}, {"N1", "Não Tributado"}};
    // These three rows get no order, which later places them after the programmed rates.
    for (const auto& f : kFixas)
      AcrescentarSeFalta(dsTabela, campoCodigo, QString::fromUtf8(f[0]), false,
                         {{campoCodigo, QString::fromUtf8(f[0])}, {campoDescricao, QString::fromUtf8(f[1])}});
    QString t = Ler("Bematech_FI_RetornoAliquotas", 150) + QLatin1Char(',');
    // The position of a rate on the printer (unprogrammed positions count)
    // is its order, by which the Z totals are read back.
    int posicao = 0;
    do {
      const qsizetype virgula = t.indexOf(QLatin1Char(','));
      const QString valor = t.left(virgula);
      t.remove(0, virgula + 1);
      const int ordem = posicao++;
      // The position was already counted above, so "1800,0000,0700" stores T1800 with order "00"
      // and T0700 with order "02".
      if (valor == QLatin1String("0000")) continue;
      // "1800" becomes the code "T1800" and the description "T18,00%"; GetUltimaRZTotalizadores
      // recognises a taxed rate by that capital T.
      const QString codigo = QLatin1Char('T') + valor;
      AcrescentarSeFalta(dsTabela, campoCodigo, codigo, true,
                         {{campoCodigo, codigo},
                          {campoDescricao, QLatin1Char('T') + valor.left(2) + QLatin1Char(',') + valor.mid(2) +
                                               QLatin1Char('%')},
                          {campoOrdem, PreencherEsquerda(QString::number(ordem), QStringLiteral("0"), 2)}});
    } while (t.contains(QLatin1Char(',')));
  });
}

// ---- Last Z reduction ----

int TBematech::GetUltimaRZCRO() { return Guarda("GetUltimaRZCRO", [&] { return Inteiro(DadosZ().mid(3, 4)); }); }
int TBematech::GetUltimaRZCRZ() { return Guarda("GetUltimaRZCRZ", [&] { return Inteiro(DadosZ().mid(8, 4)); }); }
int TBematech::GetUltimaRZCOO() { return Guarda("GetUltimaRZCOO", [&] { return Inteiro(DadosZ().mid(13, 6)); }); }

QDate TBematech::GetUltimaRZData() {
  return Guarda("GetUltimaRZData", [&] {
    QString d = Ler("Bematech_FI_DataMovimentoUltimaReducaoMFD", 7);
    // When the movement date comes as zeros, the first buffer of this second call replaces it. The
    // time buffer is there because the call fills both, and its content is not used.
    if (d == kZeros) {
      QByteArray data(7, ' '), hora(7, ' ');
      ChamarBemaFI32("Bematech_FI_DataHoraReducao", data.data(), hora.data());  // not checked
      d = AnsiParaTexto(QByteArray(data.constData())).trimmed();
    }
    return Data6(d);
  });
}

namespace {
// Initial and final grand totals of the last reduction, trimmed.
QPair<QString, QString> GTs() {
  // Each total is one plain run of digits in cents, which Centavos converts.
  QByteArray inicial(19, ' '), final(19, ' ');
  TBematech::VerificarRetorno(ChamarBemaFI32("Bematech_FI_InicioFimGTsMFD", inicial.data(), final.data()));
  return {AnsiParaTexto(QByteArray(inicial.constData())).trimmed(),
          AnsiParaTexto(QByteArray(final.constData())).trimmed()};
}
}  // namespace

Currency TBematech::GetUltimaRZGT() { return Guarda("GetUltimaRZGT", [&] { return Centavos(GTs().second); }); }

Currency TBematech::GetUltimaRZGTInicial() {
  return Guarda("GetUltimaRZGTInicial", [&] {
    const Currency inicial = Centavos(GTs().first);
    // A zero initial total is answered with the final one, at the cost of a second call to the
    // printer.
    return inicial == Currency() ? GetUltimaRZGT() : inicial;
  });
}

// Builds one "[code] value" line per totaliser: first the taxed rates from the table, then twelve
// fixed totals, then the sum of the non-fiscal ones. The order of the lines follows the order in
// which the Z data is cut, not that of the table.
QStringList TBematech::GetUltimaRZTotalizadores(TQuery* zqAliquotas) {
  return Guarda("GetUltimaRZTotalizadores", [&] {
    QStringList r;
    auto linha = [&r](const QString& codigo, Currency valor) {
      r << QLatin1Char('[') + codigo + QStringLiteral("] ") + valor.ToString(2);
    };
    // Read before the table is touched, so a printer failure leaves the table as it was.
    const QString z = DadosZ();
    if (!zqAliquotas) throw Exception(QStringLiteral("A tabela de alíquotas não foi informada."));
    TQuery& q = *zqAliquotas;
    if (!q.Active()) q.Open();
    PreencheAliquotas(q, QStringLiteral("codAliquota"), QStringLiteral("Descricao"), QStringLiteral("ordem"));
    // The records by their position on the printer (records without one
    // after them, as the table gives them).
    struct TRegistro {
      QString descricao;
      int ordem;
    };
    std::vector<TRegistro> registros;
    for (q.First(); !q.Eof(); q.Next()) {
      bool ok = false;
      // The order is stored as text, "02" for instance, and compared as a number. A row without
      // one gets the largest int and so sorts last.
      const int ordem = q.FieldByName(QStringLiteral("ordem")).AsString().trimmed().toInt(&ok);
      registros.push_back({q.FieldByName(QStringLiteral("Descricao")).AsString(), ok ? ordem : INT_MAX});
    }
    // The rows are now in memory. The query is closed here even if the caller had passed it in
    // open.
    q.Close();
    // A stable sort keeps rows of equal order, such as all those without one, in the sequence the
    // table gave.
    std::stable_sort(registros.begin(), registros.end(),
                     [](const TRegistro& a, const TRegistro& b) { return a.ordem < b.ordem; });
    // Sixteen amounts of 14 digits each, with no separator between them: 16 times 14 is 224.
    QString bloco = z.mid(334, 224);
    int sequencia = 0;
    for (const TRegistro& reg : registros) {
      // Taxed rates have a capital T and no capital N. "Não Tributado" holds both and is dropped
      // by the second test; "Isenção" and "Substituição tributária" have no capital T.
      if (!reg.descricao.contains(QLatin1Char('T')) || reg.descricao.contains(QLatin1Char('N'))) continue;
      ++sequencia;
      // The first rate, at 18 percent, gets the code "01T18,00%". The number and the block advance
      // together for the rates kept, so the third one reads characters 28 to 41 of the block. A
      // seventeenth would find the block empty and raise.
      linha(PreencherEsquerda(QString::number(sequencia), QStringLiteral("0"), 2) + reg.descricao,
            ValorZ(bloco.left(14)));
      bloco.remove(0, 14);
    }
    static const char* const kCodigos[] = {"F1", "I1", "N1", "FS1", "IS1", "NS1", "DT", "DS", "AT", "AS", "Can-T", "Can-S"};
    // Positions count from 1, hence the subtraction below: F1 at 590 is read from index 589.
    // Entries pair with kCodigos by index, and neighbouring fields lie 15 apart, 14 digits and a
    // separator. Both arrays must keep the 12 entries that the loop runs through.
    static const int kPosicoes[] = {590, 560, 575, 635, 605, 620, 650, 665, 680, 695, 710, 725};
    for (int i = 0; i < 12; ++i) linha(QString::fromLatin1(kCodigos[i]), ValorZ(z.mid(kPosicoes[i] - 1, 14)));
    // The non-fiscal totalisers as one sum, each read as a 64-bit number.
    QString opnf = z.mid(739, 392);
    Currency soma;
    // A single leftover character ends the loop and is ignored. If the block is empty the sum
    // stays zero and its line is still written.
    while (opnf.size() > 1) {
      // Fourteen digits times 100 stay well within 64 bits.
      soma = soma + Currency::FromRaw(Inteiro64(opnf.left(14)) * 100);
      opnf.remove(0, 14);
    }
    linha(QStringLiteral("OPNF"), soma);
    return r;
  });
}
