// The tables of Epson printers (tax rates, payment methods, non-fiscal
// receipts, management reports), cheques with their CMC-7 line, and the
// print tags in Epson's codes.

#include "ecf/voza/drivers/epson/VURaDOREpson.h"

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QThread>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Amounts and rates arrive as whole hundredths: "1850" gives 18.5. An empty or unreadable field
// counts as 0.
double CentesimosEpson(const QByteArray& Campo) {
  bool ok = false;
  const qlonglong v = Campo.trimmed().toLongLong(&ok);
  return ok ? double(v) / 100.0 : 0.0;
}

int InteiroEpson(const QByteArray& Campo) { return TextoParaInteiroDef(QString::fromLatin1(Campo), 0); }

const char* const kPosicaoChequePadrao = "840,290,500,330,14,19,37,840,476,240,150,840,205,840,247";

// The switches of the formatting tags, shared by every driver that uses them.
bool gExpandidoEpson = false, gNegritoEpson = false, gSublinhadoEpson = false;

// The cheque field positions of one bank: fifteen numbers laid out in the
// widths of the printer's cheque commands.
struct TPosicaoCheque {
  // The widths add up to 42, so the last three of the 45 characters belong to no group.
  static constexpr int kLarguras[15] = {3, 3, 3, 3, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};
  QByteArray Texto = QByteArray(45, ' ');
  // Skips the widths of the groups before n: group 4 starts at 3+3+3+3 = 12 and takes two
  // characters, "14" in the default positions.
  QByteArray Grupo(int n) const {
    int p = 0;
    for (int i = 0; i < n; ++i) p += kLarguras[i];
    return Texto.mid(p, kLarguras[n]);
  }
};

}  // namespace

// ---- Tax rates ----

void TVURaDOREpson::CarregaAliquotas() {
  TVURaDORClass::CarregaAliquotas();
  try {
    Comando("0542");
    Enviar();
    const QList<QByteArray> p = fsEpsonResposta.Params();
    // Each rate takes three fields: index, rate and total. The bound i + 2 drops an incomplete
    // group at the end.
    for (int i = 0; i + 2 < p.size(); i += 3) {
      TVURaDORAliquota a;
      a.Indice = QString::fromLatin1(p.at(i));
      // The type is the first character of the index, with T when the index is empty.
      a.Tipo = a.Indice.isEmpty() ? QLatin1Char('T') : a.Indice.at(0);
      a.Aliquota = CentesimosEpson(p.at(i + 1));
      a.Total = CentesimosEpson(p.at(i + 2));
      AdicionaAliquota(a);
    }
  } catch (...) {
    // A list read halfway would look complete, so it is released before the error goes up. The
    // other tables below do the same.
    LiberaAliquotas();
    throw;
  }
}

void TVURaDOREpson::ProgramaAliquota(double Aliquota, QChar Tipo, const QString&) {
  Comando("0540", Tipo.toUpper() == QLatin1Char('S') ? "0001" : "0000");
  // Sent in hundredths, 18.5 as 1850. Rounding matters because 0.57 * 100 falls just under 57 in
  // binary and would be cut to 56.
  fsEpsonComando.AddParamInteger(qint64(std::nearbyint(Aliquota * 100)));
  Enviar();
  // Read back from the printer, since the new rate's index is not known here.
  CarregaAliquotas();
  LimpaCache();
}

// Rewrites the caller's text before and after the search. SF, SN and SI are turned round to FS, NS
// and IS; other texts starting with S or T get a T in front of their first three characters, so
// "T01" is searched as "TT01". The two-letter cases must come first, or the S rule would catch
// them.
const TVURaDORAliquota* TVURaDOREpson::AchaICMSAliquota(QString& AliquotaICMS) {
  const QString c = AliquotaICMS.trimmed();
  const QString u = c.toUpper();
  if (u == QLatin1String("SF"))
    AliquotaICMS = QStringLiteral("FS");
  else if (u == QLatin1String("SN"))
    AliquotaICMS = QStringLiteral("NS");
  else if (u == QLatin1String("SI"))
    AliquotaICMS = QStringLiteral("IS");
  else if (u.startsWith(QLatin1Char('S')) || u.startsWith(QLatin1Char('T')))
    AliquotaICMS = QLatin1Char('T') + c.left(3);
  const TVURaDORAliquota* r = TVURaDORClass::AchaICMSAliquota(AliquotaICMS);
  if (!AliquotaICMS.isEmpty() && QStringLiteral("FIN").contains(AliquotaICMS.at(0).toUpper()))
    AliquotaICMS = AliquotaICMS.left(AliquotaICMS.size() > 1 && AliquotaICMS.at(1).toUpper() == QLatin1Char('S') ? 2 : 1);
  return r;
}

// ---- Payment methods ----

void TVURaDOREpson::CarregaFormasPagamento() {
  TVURaDORClass::CarregaFormasPagamento();
  try {
    // Used when the printer refuses 0901 or answers with something that is not a number.
    int total = 20;
    try {
      Comando("0901");
      Enviar();
      total = TextoParaInteiroDef(QString::fromLatin1(fsEpsonResposta.Param(1)), 20);
    } catch (const std::exception&) {
      total = 20;
    }
    int achados = 0;
    int indice = 1;
    // Counts the methods found, not the indices tried, because the table may have gaps: with three
    // methods at 1, 2 and 5, indices 3 and 4 are refused and the loop ends after 5.
    while (achados < total) {
      // Bounds the search when the printer reports more methods than it returns; the exception
      // also discards the list.
      if (indice > MaxIndicesFormaPagamento)
        throw EVURaDORErro(TextoNativo(QStringLiteral("A impressora ") + ModeloStr() + QStringLiteral(" informou ") +
                                       QString::number(total) + QStringLiteral(" Formas de Pagamento e só ") +
                                       QString::number(achados) +
                                       QStringLiteral(" foram encontradas. Verifique as Formas de Pagamento "
                                                      "programadas na impressora.")));
      try {
        Comando("050D");
        fsEpsonComando.AddParamInteger(indice);
        Enviar();
        TVURaDORFormaPagamento f;
        f.Indice = QString::number(indice);
        f.Descricao = DecodificarPaginaDeCodigoECF(fsEpsonResposta.Param(1));
        f.PermiteVinculado = fsEpsonResposta.Param(2) == "S";
        FormasPagamento().append(f);
        ++achados;
      } catch (const std::exception& e) {
        // 090C marks an index without a method and is skipped. Any other error ends the loading.
        if (!MensagemDe(e).contains(QLatin1String("090C"))) throw;
      }
      ++indice;
    }
  } catch (...) {
    LiberaFormasPagamento();
    throw;
  }
}

void TVURaDOREpson::LerTotaisFormaPagamento() {
  // The totals are written into the entries of the loaded list, so it must exist first.
  if (!FormasPagamentoCarregadas()) CarregaFormasPagamento();
  for (TVURaDORFormaPagamento& f : FormasPagamento()) {
    Comando("0902");
    fsEpsonComando.AddParamString(f.Indice.toLatin1());
    Enviar();
    f.Total = CentesimosEpson(fsEpsonResposta.Param(2));
  }
}

void TVURaDOREpson::ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) {
  int indice = TextoParaInteiroDef(Posicao, 0);
  // A position outside 1 to 20, or one that is not a number, means the first free index from 2 up.
  // Index 1 is used only when asked for by position.
  if (indice < 1 || indice > 20) {
    indice = 0;
    for (int i = 2; i <= 20 && indice == 0; ++i)
      if (!AchaFPGIndice(QString::number(i))) indice = i;
    if (indice == 0)
      throw EVURaDORErro(TextoNativo(QStringLiteral("Não há espaço para programar novas Formas de Pagamento")));
  }
  // Noted before the new method is added: a list not yet loaded must not receive a single entry,
  // or it would pass for the whole table.
  const bool carregada = FormasPagamentoCarregadas();
  Comando("050C", PermiteVinculado ? "0001" : "0000");
  fsEpsonComando.AddParamInteger(indice);
  fsEpsonComando.AddParamString(Texto(Descricao.left(15)));
  Enviar();
  if (carregada) {
    TVURaDORFormaPagamento f;
    f.Indice = QString::number(indice);
    f.Descricao = Descricao.left(15);
    f.PermiteVinculado = PermiteVinculado;
    FormasPagamento().append(f);
  }
  LimpaCache();
}

// ---- Non-fiscal receipts ----

void TVURaDOREpson::CarregaComprovantesNaoFiscais() {
  TVURaDORClass::CarregaComprovantesNaoFiscais();
  try {
    for (int i = 1; i <= 20; ++i) {
      try {
        Comando("0902", "0001");
        fsEpsonComando.AddParamInteger(i);
        Enviar();
      } catch (const std::exception& e) {
        // 0701 marks an unused index; the loop goes on because later ones may be in use.
        if (MensagemDe(e).contains(QLatin1String("0701"))) continue;
        throw;
      }
      if (fsEpsonResposta.Params().size() <= 2) continue;
      TVURaDORComprovanteNaoFiscal c;
      c.Indice = QString::number(i);
      c.Descricao = DecodificarPaginaDeCodigoECF(fsEpsonResposta.Param(1));
      c.Total = CentesimosEpson(fsEpsonResposta.Param(2));
      c.Contador = InteiroEpson(fsEpsonResposta.Param(3));
      ComprovantesNaoFiscais().append(c);
    }
  } catch (...) {
    LiberaComprovantesNaoFiscais();
    throw;
  }
}

void TVURaDOREpson::ProgramaComprovanteNaoFiscal(QString& Descricao, const QString&, const QString&) {
  Comando("0572");
  fsEpsonComando.AddParamString(Texto(Descricao));
  Enviar();
  CarregaComprovantesNaoFiscais();
  LimpaCache();
}

const TVURaDORComprovanteNaoFiscal* TVURaDOREpson::AchaCNFDescricao(const QString& Descricao, bool BuscaExata,
                                                                     bool IgnorarCase) {
  // Same replacement as in Suprimento, so a search by the usual name finds the printer's entry.
  const QString d = Descricao.trimmed().toUpper() == QLatin1String("SUPRIMENTO") ? QStringLiteral("FUNDO DE TROCO")
                                                                                  : Descricao;
  return TVURaDORClass::AchaCNFDescricao(d, BuscaExata, IgnorarCase);
}

// ---- Management reports ----

void TVURaDOREpson::CarregaRelatoriosGerenciais() {
  TVURaDORClass::CarregaRelatoriosGerenciais();
  try {
    Comando("0901", "0002");
    Enviar();
    // An unreadable count becomes 0 and leaves the list empty. The indices are taken as continuous
    // from 1, so one refusal discards the list.
    const int total = InteiroEpson(fsEpsonResposta.Param(1));
    for (int i = 1; i <= total; ++i) {
      Comando("0902", "0002");
      fsEpsonComando.AddParamInteger(i);
      Enviar();
      TVURaDORRelatorioGerencial r;
      r.Indice = QString::number(i);
      r.Descricao = DecodificarPaginaDeCodigoECF(fsEpsonResposta.Param(1));
      r.Contador = InteiroEpson(fsEpsonResposta.Param(2));
      RelatoriosGerenciais().append(r);
    }
  } catch (...) {
    LiberaRelatoriosGerenciais();
    throw;
  }
}

void TVURaDOREpson::ProgramaRelatorioGerencial(QString& Descricao, const QString&) {
  // Reloaded so that the duplicate check sees the printer's present table.
  CarregaRelatoriosGerenciais();
  // Cut before the comparison, so a long name is checked in the form in which it will be stored.
  const QString d = Descricao.trimmed().left(15);
  for (const TVURaDORRelatorioGerencial& r : RelatoriosGerenciais())
    if (r.Descricao.trimmed().compare(d, Qt::CaseInsensitive) == 0)
      throw EVURaDORErro(TextoNativo(QStringLiteral("Relatório Gerencial (") + d + QStringLiteral(") já existe.")));
  Comando("0570");
  // Padded with blanks to the full 15 characters of the field.
  fsEpsonComando.AddParamString(Texto(CompletarDireita(d, 15)));
  Enviar();
  CarregaRelatoriosGerenciais();
}

// ---- Cheques and CMC-7 ----

void TVURaDOREpson::ImprimeCheque(const QString& Banco, double Valor, const QString& Favorecido, const QString& Cidade,
                                  const QDateTime& Data, const QString& Observacao) {
  // Does nothing, and reports nothing, on a printer without cheque printing.
  if (!fsImprimeCheque) return;
  std::map<QString, QString> posicoes;
  QFile arquivo(fsArquivoPosCheque);
  if (arquivo.exists() && arquivo.open(QIODevice::ReadOnly)) {
    // A small settings file: a bank's line is at most a few dozen bytes.
    const QByteArray conteudo = arquivo.read(64 * 1024);
    for (const QByteArray& linha : conteudo.split('\n')) {
      const int igual = int(linha.indexOf('='));
      // Skips lines without "=" or without a bank before it. When a bank appears twice, the later
      // line wins.
      if (igual <= 0) continue;
      posicoes[QString::fromLatin1(linha.left(igual).trimmed())] = QString::fromLatin1(linha.mid(igual + 1).trimmed());
    }
  }
  // A 000 line in the file takes precedence over the built-in default, and it serves every bank
  // without a line of its own.
  if (!posicoes.count(QStringLiteral("000"))) posicoes[QStringLiteral("000")] = QLatin1String(kPosicaoChequePadrao);
  // The bank is padded to three digits, "1" to "001", so the file has to use that form.
  const QString banco = Banco.trimmed().rightJustified(3, QLatin1Char('0'));
  const auto it = posicoes.find(banco);
  const QString valor = it != posicoes.end() ? it->second : posicoes[QStringLiteral("000")];
  TPosicaoCheque pos;
  // With the commas gone the groups are cut by width alone, so each number must be written with
  // its full digits: "14" as "014" would shift all that follow. A short line leaves blanks at the
  // end.
  const QByteArray digitos = valor.toLatin1().replace(',', "").left(45);
  pos.Texto.replace(0, digitos.size(), digitos);

  DataHora();
  Comando("EE18");
  fsEpsonComando.AddParamString("01");
  // 0EE18 is not used here as a number: groups 9 to 14 go with this command and 0 to 8 with the
  // next, and both must reach the printer before EE10 sends the cheque's content.
  for (int g = 9; g < 15; ++g) fsEpsonComando.AddParamString(pos.Grupo(g));
  Enviar();
  Comando("EE1A", "0001");
  fsEpsonComando.AddParamString("01");
  for (int g = 0; g < 9; ++g) fsEpsonComando.AddParamString(pos.Grupo(g));
  Enviar();
  Comando("EE10");
  fsEpsonComando.AddParamString("01");
  fsEpsonComando.AddParamDouble(Valor, DecimaisPreco());
  fsEpsonComando.AddParamString(Texto(Favorecido.left(40)));
  fsEpsonComando.AddParamString(Texto(Cidade.left(30)));
  fsEpsonComando.AddParamString(Texto(Observacao));
  fsEpsonComando.AddParamString({});
  fsEpsonComando.AddParamDateTime(Data, QLatin1Char('D'));
  Enviar();
  auto status = [this] {
    QThread::msleep(300);
    Comando("0001");
    Enviar();
  };
  status();
  // Shifts bind tighter than &, so each test isolates one bit. Polling goes on while bit 9 is set
  // and bit 10 clear: 0x0200 repeats, 0x0600 ends. It also ends once fiscal bits 5 and 6 are both
  // clear.
  while ((fsEpsonResposta.StatusPrinter() >> 9 & 1) && !(fsEpsonResposta.StatusPrinter() >> 10 & 1)) {
    status();
    if (!(fsEpsonResposta.StatusFiscal() >> 5 & 1) && !(fsEpsonResposta.StatusFiscal() >> 6 & 1)) break;
  }
}

void TVURaDOREpson::CancelaImpressaoCheque() {
  if (!fsImprimeCheque) return;
  Comando("EE12");
  Enviar();
  LimpaCache();
}

QString TVURaDOREpson::LeituraCMC7() {
  if (!fsLeituraCMC7) return {};
  Comando("0721");
  fsEpsonComando.AddParamInteger(1);
  fsEpsonComando.AddParamString("N");
  fsEpsonComando.AddParamString("N");
  Enviar();
  Comando("0001");
  Enviar();
  // Unlike the wait in ImprimeCheque, this one lasts while bits 9 and 10 are both set, and bit 4
  // ends it early.
  while ((fsEpsonResposta.StatusPrinter() >> 9 & 1) && (fsEpsonResposta.StatusPrinter() >> 10 & 1)) {
    Comando("0001");
    Enviar();
    if (fsEpsonResposta.StatusPrinter() >> 4 & 1) break;
  }
  Comando("0724");
  Enviar();
  // Copied before 0722, whose response would replace the line just read.
  const QString r = QString::fromLatin1(fsEpsonResposta.Param(1));
  Comando("0722");
  Enviar();
  return r;
}

// ---- Print tags ----

void ZeraTagsFormatacaoEpson() { gExpandidoEpson = gNegritoEpson = gSublinhadoEpson = false; }

// Each code carries the full state, not just the change: "<n>" gives 1, a following "<s>" gives 3,
// and "</n>" then leaves 2. A tag not handled here yields an empty array and changes no switch.
QByteArray TraduzirTagFormatacaoEpson(const QString& ATag, TVURaDORClass* Driver) {
  const QString t = ATag.toLower();
  if (t == QLatin1String("<e>") || t == QLatin1String("</e>"))
    gExpandidoEpson = t == QLatin1String("<e>");
  else if (t == QLatin1String("<n>") || t == QLatin1String("</n>"))
    gNegritoEpson = t == QLatin1String("<n>");
  else if (t == QLatin1String("<s>") || t == QLatin1String("</s>"))
    gSublinhadoEpson = t == QLatin1String("<s>");
  else
    return {};
  int b = (gNegritoEpson ? 1 : 0) + (gSublinhadoEpson ? 2 : 0) + (gExpandidoEpson ? 4 : 0);
  // With all switches off the value would be a zero byte; on a DLL port 0x20 is sent in its place.
  if (b == 0 && Driver && Driver->Device() && Driver->Device()->IsDLLPort()) b = 0x20;
  QByteArray r(1, 0x1B);
  r += char(b);
  return r;
}

QByteArray ComandoCodBarrasEpson(char Simbologia, const QByteArray& Conteudo) {
  // The component has no bar-code settings of its own: the printer's usual height, the thinnest bar, no text.
  const int altura = 0, largura = 0;
  const bool mostrarCodigo = false;
  QByteArray r;
  r += char(0x1B);
  r += char(0x80);
  r += Simbologia;
  // Zero selects 0x20, that is 32, while a given height is limited to 1 to 255. The width of 0 is
  // raised to 2 by its clamp.
  r += char(altura == 0 ? 0x20 : std::clamp(altura, 1, 255));
  r += char(std::clamp(largura, 2, 6));
  r += char(mostrarCodigo ? 0x32 : 0x30);
  r += char(0x30);
  r += Conteudo;
  return r;
}

QByteArray ComandoQRCodeEpson(const QByteArray& Conteudo) {
  QByteArray r("\x1B\x40\xB1", 3);
  // The content's length goes in two bytes, low byte first: 300 becomes 2C 01. It counts neither
  // the prefix nor the three bytes that follow it.
  r += IntParaBytesLE(Conteudo.size(), 2);
  r += QByteArray("\x32\x03\x30", 3);
  r += Conteudo;
  return r;
}

QByteArray TraduzirTagCodBarrasEpson(const QString& ATag, const QByteArray& Conteudo, TVURaDORClass*) {
  static const std::pair<const char*, char> kSimbologias[] = {
      {"<ean8>", 0x44},   {"<ean13>", 0x43},   {"<inter>", 0x46}, {"<code39>", 0x45},
      {"<code93>", 0x48}, {"<code128>", 0x49}, {"<upca>", 0x41},  {"<codabar>", 0x47}};
  const QString t = ATag.toLower();
  // Handled apart because its command has a length field and no symbology byte.
  if (t == QLatin1String("<qrcode>")) return ComandoQRCodeEpson(Conteudo);
  for (const auto& s : kSimbologias)
    if (t == QLatin1String(s.first)) return ComandoCodBarrasEpson(s.second, Conteudo);
  // An unknown tag returns the content unchanged, so it prints as plain text.
  return Conteudo;
}
