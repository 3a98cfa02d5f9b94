/*
 * Turns the XML text of an NF-e into the model object, group by group. The reader's cursor state
 * is shared by the steps: selecting a group at a level makes it the one that the following field
 * reads look into, so a parent's own fields are read before its child groups are selected. LerXml
 * normalises the text, takes the Id and version, then runs the part readers in order; the version
 * comes first because several of them branch on it, and the identification precedes the items
 * because an IPI default depends on it. Absent groups are mostly skipped, while a few malformed
 * values stop the reading with an exception.
 */
#include "dfe/nfe/pcnNFeR.h"

#include "dfe/VOZaDFeSSL.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <cstring>

using pcnNFe::TAdiCollectionItem;
using pcnNFe::TAvulsa;
using pcnNFe::TCOFINS;
using pcnNFe::TCOFINSST;
using pcnNFe::TCana;
using pcnNFe::TComb;
using pcnNFe::TDICollectionItem;
using pcnNFe::TDeducCollectionItem;
using pcnNFe::TDest;
using pcnNFe::TDetCollectionItem;
using pcnNFe::TDupCollectionItem;
using pcnNFe::TEmit;
using pcnNFe::TExporta;
using pcnNFe::TFat;
using pcnNFe::TForDiaCollectionItem;
using pcnNFe::TICMS;
using pcnNFe::TICMSTot;
using pcnNFe::TICMSUFDest;
using pcnNFe::TIPI;
using pcnNFe::TISSQN;
using pcnNFe::TISSQNtot;
using pcnNFe::TIde;
using pcnNFe::TImposto;
using pcnNFe::TInfAdic;
using pcnNFe::TLacresCollectionItem;
using pcnNFe::TLocalNFe;
using pcnNFe::TNFrefCollectionItem;
using pcnNFe::TNVECollectionItem;
using pcnNFe::TObservacaoNFe;
using pcnNFe::TPIS;
using pcnNFe::TPISST;
using pcnNFe::TProd;
using pcnNFe::TRastroCollectionItem;
using pcnNFe::TTransp;
using pcnNFe::TVolCollectionItem;
using pcnNFe::TarmaCollectionItem;
using pcnNFe::TautXMLCollectionItem;
using pcnNFe::TdetExportCollectionItem;
using pcnNFe::TinfRespTec;
using pcnNFe::TmedCollectionItem;
using pcnNFe::TobsContCollectionItem;
using pcnNFe::TobsFiscoCollectionItem;
using pcnNFe::TpagCollectionItem;
using pcnNFe::TprocRefCollectionItem;
using pcnNFe::TreboqueCollectionItem;
using pcnNFe::TretTransp;
using pcnNFe::TretTrib;
using pcnNFe::TveicProd;

namespace {

// A tag name of the reader as a text over a buffer of its own, without a
// heap allocation: it lives until the end of the statement that made it.
class QLeitor {
 public:
  // For tags that arrive as a plain pointer, such as the one LerLista receives, where the array
  // length is lost and has to be measured.
  explicit QLeitor(const char* s) : QLeitor(s, qsizetype(std::strlen(s))) {}
  // Up to 48 characters are widened into the object's own buffer; a longer text falls back to an
  // ordinary heap string. The length excludes the terminator, and none is stored, since the
  // QString carries its own size.
  QLeitor(const char* s, qsizetype n) {
    if (n > kMaximo) {
      texto_ = QString::fromLatin1(s, n);
      return;
    }
    // The cast to unsigned char keeps a Latin-1 byte above 127 at its code point: 0xE9 becomes
    // U+00E9, where a signed char would be extended to 0xFFE9.
    for (qsizetype i = 0; i < n; ++i) b_[i] = char16_t(static_cast<unsigned char>(s[i]));
    // fromRawData copies nothing, so texto_ points into b_ and is valid just as long as this
    // object.
    texto_ = QString::fromRawData(reinterpret_cast<const QChar*>(b_), n);
  }
  // A member-wise copy would leave the new texto_ pointing at the buffer of the source object, so
  // copying is ruled out.
  QLeitor(const QLeitor&) = delete;
  QLeitor& operator=(const QLeitor&) = delete;
  // Lets the object be passed wherever a const QString& is expected. A QString copied from the
  // result still refers to b_, so it must not outlive the statement.
  operator const QString&() const { return texto_; }

 private:
  static constexpr qsizetype kMaximo = 48;
  char16_t b_[kMaximo];
  QString texto_;
};

// The whole text as an integer, as the runtime's conversion does.
int TextoInteiro(const QString& Texto, const QString& Tag) {
  // Blanks around the number are accepted and leading zeros dropped, so " 007 " gives 7. Empty
  // text, "1.5" and a value beyond the range of int leave ok false and raise the exception, which
  // names the tag.
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido (%2)").arg(Texto, Tag));
  return v;
}

// Short readers of the current group, one per kind of value; the tag names
// are literals, whose length is known.
struct TCampos {
  // Held by reference, so one TCampos made at the start of a method follows each later group
  // selection; the same c reads from whatever group is current at that moment.
  TLeitor& l;
  // Tam counts the literal's terminating zero, hence Tam - 1: "vProd" is an array of 6 and is
  // passed with length 5. The other readers below work the same way.
  template <qsizetype Tam>
  QVariant V(TpcnTipoCampo k, const char (&t)[Tam]) const {
    return l.rCampo(k, QLeitor(t, Tam - 1));
  }
  template <qsizetype Tam>
  QString S(const char (&t)[Tam]) const { return V(tcStr, t).toString(); }
  template <qsizetype Tam>
  QString E(const char (&t)[Tam]) const { return V(tcEsp, t).toString(); }
  // A variant that holds no number converts to 0, so an absent tag and a written zero look alike
  // to the caller. Defaults such as those for cPais and cNF test for that 0.
  template <qsizetype Tam>
  int I(const char (&t)[Tam]) const { return int(V(tcInt, t).toLongLong()); }
  // The decimal is read as a double and then converted to Currency with ties going to the even
  // neighbour; amounts, quantities and rates of the model mostly pass through here.
  template <qsizetype Tam>
  Currency C(const char (&t)[Tam], TpcnTipoCampo = tcDe2) const {
    return Currency::FromDoubleHalfEven(l.rCampoDecimal(QLeitor(t, Tam - 1)));
  }
  template <qsizetype Tam>
  double R(const char (&t)[Tam], TpcnTipoCampo = tcDe10) const { return l.rCampoDecimal(QLeitor(t, Tam - 1)); }
  // Gives a null QDateTime unless the reader returned a real date, so callers can test isNull or
  // isValid for an absent tag. startOfDay yields the first valid local moment, which is not 00:00
  // on a day whose clocks jump at midnight.
  template <qsizetype Tam>
  QDateTime D(const char (&t)[Tam]) const {
    const QVariant v = V(tcDat, t);
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : QDateTime();
  }
  // Same rule as D for a full date and time: anything but a QDateTime in the variant becomes a
  // null value.
  template <qsizetype Tam>
  QDateTime DH(const char (&t)[Tam]) const {
    const QVariant v = V(tcDatHor, t);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
  }
  // A time alone is stored on a fixed date, so 10:30 becomes 1899-12-30 10:30; just the time part
  // carries meaning. An absent time is null, not midnight.
  template <qsizetype Tam>
  QDateTime H(const char (&t)[Tam]) const {
    const QVariant v = V(tcHor, t);
    return v.typeId() == QMetaType::QTime ? QDateTime(QDate(1899, 12, 30), v.toTime()) : QDateTime();
  }
  // A number read by the kind and passed to a converter as its decimal text.
  template <qsizetype Tam>
  QString N(const char (&t)[Tam], TpcnTipoCampo k) const {
    // The cast to qint64 cuts the decimals, so "1.00" reaches the converter as "1". A variant
    // without a number gives "0", not an empty text.
    const double v = V(k, t).toDouble();
    return QString::number(qint64(v));
  }
};

// Adapts the converters, which report success through a bool reference, to a plain expression. The
// flag is dropped here: an unknown or empty code does not stop the reading, and the field takes
// whatever the converter returns for it.
template <class F>
auto Cod(F f, const QString& s) {
  bool ok = false;
  return f(ok, s);
}

// Reads each occurrence of Tag at the level into a new entry of Lista.
template <class L, class Fn>
void LerLista(TLeitor& l, int Nivel, const char* Tag, L& Lista, Fn Ler) {
  // Occurrences are counted from 1 and the loop ends at the first one not found. Each is selected
  // before Ler runs, so the callback reads its fields directly from the current group. A callback
  // that walks a nested list does so at a deeper level and after its own fields, because the
  // nested walk moves the current group.
  Lista.Clear();
  for (int i = 1; !l.rExtrai(Nivel, QLeitor(Tag), QString(), i).isEmpty(); ++i) Ler(Lista.New());
}

// Serves both the issuer's and the recipient's address; the caller selects the address group
// first. A template, because it needs nothing of the target type but the field names.
template <class T>
void LerEndereco(const TCampos& c, T& e) {
  e.xLgr = c.S("xLgr");
  e.nro = c.S("nro");
  e.xCpl = c.S("xCpl");
  e.xBairro = c.S("xBairro");
  e.cMun = c.I("cMun");
  e.xMun = c.S("xMun");
  e.UF = c.S("UF");
  e.CEP = c.I("CEP");
  e.cPais = c.I("cPais");
  // A missing or zero country code is filled in as 1058, and below a missing name as BRASIL. The
  // two are tested separately, so a written code with no name keeps the code and still gets that
  // name.
  if (e.cPais == 0) e.cPais = 1058;
  e.xPais = c.S("xPais");
  if (e.xPais.isEmpty()) e.xPais = QStringLiteral("BRASIL");
  e.fone = c.S("fone");
}

// Used for the pick-up and delivery places. Unlike LerEndereco it fills in no country: an absent
// cPais stays 0 and an absent xPais stays empty. The document number and the name sit in the same
// group as the address here.
void LerLocal(const TCampos& c, TLocalNFe& e) {
  e.CNPJCPF = c.l.rCampoCNPJCPF();
  e.xNome = c.S("xNome");
  e.xLgr = c.S("xLgr");
  e.nro = c.S("nro");
  e.xCpl = c.S("xCpl");
  e.xBairro = c.S("xBairro");
  e.cMun = c.I("cMun");
  e.xMun = c.S("xMun");
  e.UF = c.S("UF");
  e.CEP = c.I("CEP");
  e.cPais = c.I("cPais");
  e.xPais = c.S("xPais");
  e.fone = c.S("fone");
  e.Email = c.S("email");
  e.IE = c.S("IE");
}

// The text with every CR LF of the elements' character data removed (a
// value written over two lines is read with its lines joined; a lone line
// feed stays); those inside tags, comments, CDATA and processing
// instructions are left for the parser, to which they are blanks.
QString SemCRLFNosTextos(const QString& t) {
  // Most of the work is avoided for a text without carriage returns, which is returned as it came.
  if (!t.contains(QLatin1Char('\r'))) return t;
  QString r;
  r.reserve(t.size());
  // Texto is character data, Tag is between the angle brackets of an element, and Outro is a
  // comment, CDATA section or instruction that runs until the text in fim.
  enum { Texto, Tag, Outro } estado = Texto;
  QChar aspas;
  QString fim;  // what ends a comment, CDATA or instruction
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar ch = t.at(i);
    if (estado == Texto) {
      // Both characters are skipped, one by the increment here and one by the loop, so "AB", CR
      // LF, "CD" becomes "ABCD". A CR without an LF after it falls through and is copied.
      if (ch == u'\r' && i + 1 < t.size() && t.at(i + 1) == u'\n') {
        ++i;
        continue;
      }
      if (ch == u'<') {
        // The special openings are tested before the general case, since they also begin with the
        // less-than sign and would otherwise be taken for tags. The sign itself is still copied at
        // the end of the loop body.
        if (t.mid(i, 4) == QLatin1String("<!--")) estado = Outro, fim = QStringLiteral("-->");
        else if (t.mid(i, 9) == QLatin1String("<![CDATA[")) estado = Outro, fim = QStringLiteral("]]>");
        else if (t.mid(i, 2) == QLatin1String("<?")) estado = Outro, fim = QStringLiteral("?>");
        else estado = Tag, aspas = QChar();
      }
    } else if (estado == Tag) {
      // Inside a quoted attribute value a greater-than sign does not close the tag, and the value
      // ends at the same kind of quote that opened it; an apostrophe within double quotes is plain
      // text.
      if (!aspas.isNull()) {
        if (ch == aspas) aspas = QChar();
      } else if (ch == u'"' || ch == u'\'') {
        aspas = ch;
      } else if (ch == u'>') {
        estado = Texto;
      }
    } else if (t.mid(i, fim.size()) == fim) {
      // The terminator is copied whole and the index moved to its last character, so none of its
      // characters is examined again as ordinary text.
      r += fim;
      i += fim.size() - 1;
      estado = Texto;
      continue;
    }
    r += ch;
  }
  return r;
}

}  // namespace

// Fills the model from Leitor.Arquivo, which the caller sets beforehand. It returns true or
// throws: on text that is not XML, on an Id without digits, on a version that is not a number, and
// on the strict integers read through TextoInteiro.
bool TNFeR::LerXml() {
  TLeitor& l = Leitor;
  // The document as libxml2 reads it, its tags written one way (a supplier's
  // file may break a start tag across lines, with tabs or double blanks):
  // the searches by tag below then meet every element.  A text that is not
  // XML is refused with the parser's reason, never read in part.
  {
    QString normal;
    QString erro;
    // The CR LF pairs go before the parser runs, because XML line-end handling turns them into
    // single line feeds, after which they could not be told from the lone ones that must stay.
    if (!XMLParaLeitura(SemCRLFNosTextos(l.Arquivo).toUtf8(), normal, erro, "http://www.portalfiscal.inf.br/nfe"))
      throw Exception(erro);
    l.Arquivo = std::move(normal);
  }
  // The Id and version look-ups below run with the whole document as the current group, since no
  // group has been selected yet.
  l.Grupo = l.Arquivo;
  // Remembers which quote the document puts around attribute values; LerItens builds its search
  // for the item number with it.
  Aspas = l.Arquivo.contains(QLatin1String("versao=\"")) ? QLatin1Char('"') : QLatin1Char('\'');

  NFe.infNFe.ID = l.rAtributo(QLeitor("Id="), QLeitor("infNFe")).toString();
  // The Id needs at least one digit: a value made up of letters alone is refused just like a
  // missing one.
  if (SomenteNumeros(NFe.infNFe.ID).isEmpty()) throw Exception(QStringLiteral("Não encontrei o atributo: Id"));
  const QString versao = l.rAtributo(QLeitor("versao="), QLeitor("infNFe")).toString();
  // The -1 stands for "not a number" here, so an empty or unreadable version, or a literal -1, is
  // refused before it is stored.
  if (TextoParaFloatDef(versao, -1) == -1) throw Exception(QStringLiteral("Não encontrei o atributo: versao"));
  NFe.infNFe.SetVersao(TextoParaFloat(versao));

  // LerIde has to run before LerItens, whose IPI default looks at Ide.tpNF. LerItens replaces
  // Arquivo while it works and puts it back, so the readers after it search the whole document
  // again.
  LerIde();
  LerPartes();
  LerItens();
  LerTotalTransp();
  LerCobrPag();
  LerFechamento();
  return true;
}

// Reads the identification group and the documents it refers to. Without an ide group it returns
// at once and leaves Ide, including its reference list, as it was.
void TNFeR::LerIde() {
  TLeitor& l = Leitor;
  const TCampos c{l};
  const double v = NFe.infNFe.Versao();
  if (l.rExtrai(1, QLeitor("ide")).isEmpty()) return;
  TIde& ide = NFe.Ide;
  ide.cUF = c.I("cUF");
  ide.cNF = c.I("cNF");
  // An absent cNF and one written as zero both end up as -2, so the model does not hold 0 after
  // this.
  if (ide.cNF == 0) ide.cNF = -2;
  ide.natOp = c.S("natOp");
  ide.indPag = Cod(StrToIndicadorPagamento, c.S("indPag"));
  ide.modelo = c.I("mod");
  ide.serie = c.I("serie");
  ide.nNF = c.I("nNF");
  // Below version 3 the dates come without a time and the exit time has its own tag; from 3 on the
  // dh tags carry both. For 2.0 the exit moment is thus split over dSaiEnt and hSaiEnt, while for
  // 3.1 dSaiEnt holds it all and hSaiEnt is not touched.
  if (v < 3) {
    ide.dEmi = c.D("dEmi");
    ide.dSaiEnt = c.D("dSaiEnt");
    ide.hSaiEnt = c.H("hSaiEnt");
  } else {
    ide.dEmi = c.DH("dhEmi");
    ide.dSaiEnt = c.DH("dhSaiEnt");
  }
  ide.tpNF = Cod(StrToTipoNFe, c.S("tpNF"));
  if (v >= 3) ide.idDest = Cod(StrToDestinoOperacao, c.S("idDest"));
  ide.cMunFG = c.I("cMunFG");
  ide.tpImp = Cod(StrToTipoImpressao, c.S("tpImp"));
  ide.tpEmis = Cod(StrToTipoEmissao, c.S("tpEmis"));
  ide.cDV = c.I("cDV");
  ide.tpAmb = Cod(StrToTipoAmbiente, c.S("tpAmb"));
  ide.finNFe = Cod(StrToFinNFe, c.S("finNFe"));
  if (v >= 3) {
    ide.indFinal = Cod(StrToConsumidorFinal, c.S("indFinal"));
    ide.indPres = Cod(StrToPresencaComprador, c.S("indPres"));
  }
  ide.procEmi = Cod(StrToProcessoEmissao, c.S("procEmi"));
  ide.verProc = c.S("verProc");
  ide.dhCont = c.DH("dhCont");
  ide.xJust = c.S("xJust");

  // Selects ide again at level 1, the parent in which the NFref occurrences of level 2 are looked
  // for.
  l.rExtrai(1, QLeitor("ide"));
  LerLista(l, 2, "NFref", ide.NFref, [&](TNFrefCollectionItem& r) {
    r.refNFe = c.E("refNFe");
    // The text of the refNF element serves as the presence test. Its parts are then read from the
    // surrounding NFref group, which is still the current one, as reading a field selects nothing.
    if (!c.E("refNF").trimmed().isEmpty()) {
      r.RefNF.cUF = c.I("cUF");
      r.RefNF.AAMM = c.E("AAMM");
      r.RefNF.CNPJ = c.E("CNPJ");
      r.RefNF.modelo = c.I("mod");
      r.RefNF.serie = c.I("serie");
      r.RefNF.nNF = c.I("nNF");
    }
    if (!c.E("refNFP").trimmed().isEmpty()) {
      r.RefNFP.cUF = c.I("cUF");
      r.RefNFP.AAMM = c.E("AAMM");
      r.RefNFP.CNPJCPF = l.rCampoCNPJCPF();
      r.RefNFP.IE = c.E("IE");
      // The model is text in this reference but is read as an integer first, so "04" is stored as
      // "4" and an absent tag as "0".
      r.RefNFP.modelo = QString::number(c.I("mod"));
      r.RefNFP.serie = c.I("serie");
      r.RefNFP.nNF = c.I("nNF");
    }
    r.refCTe = c.E("refCTe");
    // The ECF part is read without a presence test, so it runs for each NFref whatever kind of
    // document it refers to.
    r.RefECF.modelo = Cod(StrToECFModRef, c.S("mod"));
    r.RefECF.nECF = c.S("nECF");
    r.RefECF.nCOO = c.S("nCOO");
  });
}

// Reads the issuer, the recipient, the separate pick-up and delivery places and the list of
// authorised document numbers. Each group is looked for on its own at level 1, so one being absent
// does not hinder the next.
void TNFeR::LerPartes() {
  TLeitor& l = Leitor;
  const TCampos c{l};
  const double v = NFe.infNFe.Versao();
  if (!l.rExtrai(1, QLeitor("emit")).isEmpty()) {
    TEmit& e = NFe.Emit;
    e.CNPJCPF = l.rCampoCNPJCPF();
    e.xNome = c.S("xNome");
    e.xFant = c.S("xFant");
    e.IE = c.S("IE");
    e.IEST = c.S("IEST");
    e.IM = c.S("IM");
    e.CNAE = c.S("CNAE");
    e.CRT = Cod(StrToCRT, c.S("CRT"));
    // The issuer's own fields are read before the address is selected, because fields such as
    // those of enderEmit would otherwise be the ones searched. emit is chosen again so that level
    // 2 is looked for inside it.
    if (!l.rExtrai(1, QLeitor("emit")).isEmpty() && !l.rExtrai(2, QLeitor("enderEmit")).isEmpty())
      LerEndereco(c, e.EnderEmit);
  }

  if (!l.rExtrai(1, QLeitor("avulsa")).isEmpty()) {
    TAvulsa& a = NFe.Avulsa;
    a.CNPJ = c.S("CNPJ");
    a.xOrgao = c.S("xOrgao");
    a.matr = c.S("matr");
    a.xAgente = c.S("xAgente");
    a.fone = c.S("fone");
    a.UF = c.S("UF");
    a.nDAR = c.S("nDAR");
    a.dEmi = c.D("dEmi");
    a.vDAR = c.C("vDAR");
    a.repEmi = c.S("repEmi");
    a.dPag = c.D("dPag");
  }

  TDest& d = NFe.Dest;
  if (!l.rExtrai(1, QLeitor("dest")).isEmpty()) {
    d.CNPJCPF = l.rCampoCNPJCPF();
    // The version tests in this block leave the model's defaults in place for the fields that an
    // older layout does not have.
    if (v >= 3) d.idEstrangeiro = c.S("idEstrangeiro");
    d.xNome = c.S("xNome");
    if (v >= 3) d.indIEDest = Cod(StrToIndIEDest, c.S("indIEDest"));
    d.IE = c.S("IE");
    d.ISUF = c.S("ISUF");
    if (v >= 3) d.IM = c.S("IM");
    d.Email = c.S("email");
  } else {
    // Without a recipient group the note counts as issued to a non-contributor, instead of keeping
    // the default of the model.
    d.indIEDest = inNaoContribuinte;
  }
  if (!l.rExtrai(1, QLeitor("dest")).isEmpty() && !l.rExtrai(2, QLeitor("enderDest")).isEmpty()) LerEndereco(c, d.EnderDest);

  if (!l.rExtrai(1, QLeitor("retirada")).isEmpty()) LerLocal(c, NFe.Retirada);
  if (!l.rExtrai(1, QLeitor("entrega")).isEmpty()) LerLocal(c, NFe.Entrega);

  LerLista(l, 1, "autXML", NFe.autXML, [&](TautXMLCollectionItem& a) { a.CNPJCPF = l.rCampoCNPJCPF(); });
}

// Reads the items one at a time. Each item's text temporarily becomes the reader's whole document,
// so the level searches of LerProd and LerImposto cannot reach into a neighbouring item and scan
// just that item's text.
void TNFeR::LerItens() {
  TLeitor& l = Leitor;
  const TCampos c{l};
  const QString salvo = l.Arquivo;
  // This exact form, with a single blank, can be relied on because LerXml has already had the tags
  // written one way. The attribute name also keeps detExport and detPag from matching.
  const QString abre = QStringLiteral("<det nItem=");
  const QString fecha = QStringLiteral("</det>");

  // The items' section: from the first item up to the totals, CR LF removed.
  QString secao;
  const qsizetype ini = salvo.indexOf(abre);
  if (ini >= 0) {
    // The section stays empty, and no items are read, when there is no total group or when it
    // stands before the first item.
    const qsizetype fim = salvo.indexOf(QLeitor("<total"));
    if (fim > ini) secao = salvo.mid(ini, fim - ini);
  }
  if (secao.contains(QLatin1Char('\r'))) secao.remove(QLatin1String("\r\n"));
  qsizetype pos = 0;  // the section is consumed from its front
  qsizetype inicioItem = 0;
  // Returns the next item with both its tags, or a null string when no opening or no closing tag
  // is left. With the opening at 100 and the closing tag at 340, the item is 340 + 6 - 100 = 246
  // characters long, and the search then resumes at 346.
  auto proximo = [&]() -> QString {
    const qsizetype a = secao.indexOf(abre, pos);
    if (a < 0) return QString();
    inicioItem = a;
    // The closing text includes its greater-than sign, so the end tags of detExport groups inside
    // the item do not cut it short.
    const qsizetype f = secao.indexOf(fecha, a);
    if (f < 0) return QString();
    return secao.mid(a, f + fecha.size() - a);
  };

  NFe.Det.Clear();
  const QString marca = QStringLiteral("nItem=") + Aspas;
  // A null string contains nothing, so the end of the section also ends the loop.
  for (QString item = proximo(); item.contains(abre); item = proximo()) {
    l.Arquivo = item;
    const qsizetype p = item.indexOf(marca);
    QString numero;
    if (p >= 0) {
      const qsizetype q = item.indexOf(Aspas, p + marca.size());
      // With no closing quote, a length of -1 makes mid take all that remains, which the integer
      // check then refuses.
      numero = item.mid(p + marca.size(), q < 0 ? -1 : q - p - marca.size());
    }
    // Run for its check: a number that is missing or not an integer stops the reading with an
    // exception. The model does not take its nItem from here.
    const int nItem = TextoInteiro(numero, QLeitor("nItem"));
    // The item found is the first from pos: the next one starts after it.
    pos = inicioItem + item.size();

    // The item as written (leading zeros kept), so that it is always found.
    (void)nItem;
    // The opening tag is matched with its attribute and the closing one by name alone, which is
    // why two tag texts are passed. If the item is not found, level 1 is emptied so that the text
    // of the previous item is not read again.
    if (l.rExtrai(1, QLeitor("det nItem=") + Aspas + numero + Aspas, QLeitor("det")).isEmpty()) l.Nivel[1].clear();
    TDetCollectionItem& d = NFe.Det.New();
    // The number in the model is the position in the list, not the one written: if the first item
    // is marked 5 it still gets 1.
    d.Prod.nItem = NFe.Det.Count();
    // infAdProd lies directly under det, so it is read now, before LerProd makes prod the current
    // group.
    d.infAdProd = c.S("infAdProd");
    LerProd(d);
    LerImposto(d);
  }
  // Gives the reader its full document back; the totals, transport and closing groups lie outside
  // any item.
  l.Arquivo = salvo;
}

// Expects the item at level 1. The plain fields of prod come first, then its repeated and special
// groups at level 3, whose selection moves the field reads away from prod.
void TNFeR::LerProd(TDetCollectionItem& d) {
  TLeitor& l = Leitor;
  const TCampos c{l};
  TProd& p = d.Prod;
  // An absent prod reads as absent, never as the previous item's.
  if (l.rExtrai(2, QLeitor("prod")).isEmpty()) l.Nivel[2].clear();
  p.cProd = c.S("cProd");
  p.cEAN = c.S("cEAN");
  p.xProd = c.S("xProd");
  p.NCM = c.S("NCM");
  p.CEST = c.S("CEST");
  // These three tags are looked for from version 4 on; for earlier layouts the fields keep the
  // defaults of a new item.
  if (NFe.infNFe.Versao() >= 4) {
    p.indEscala = Cod(StrToIndEscala, c.S("indEscala"));
    p.CNPJFab = c.S("CNPJFab");
    p.cBenef = c.S("cBenef");
  }
  p.EXTIPI = c.S("EXTIPI");
  p.CFOP = c.E("CFOP");
  p.uCom = c.S("uCom");
  p.qCom = c.C("qCom", tcDe4);
  p.vUnCom = c.R("vUnCom");
  p.vProd = c.C("vProd");
  p.cEANTrib = c.S("cEANTrib");
  p.uTrib = c.S("uTrib");
  p.qTrib = c.C("qTrib", tcDe4);
  p.vUnTrib = c.R("vUnTrib");
  p.vFrete = c.C("vFrete");
  p.vSeg = c.C("vSeg");
  p.vDesc = c.C("vDesc");
  p.vOutro = c.C("vOutro");
  // Goes through N so that the converter sees a bare digit: "1" stays "1", and an absent tag is
  // passed as "0".
  p.IndTot = Cod(StrToIndicadorTotal, c.N("indTot", tcDe2));
  p.xPed = c.S("xPed");
  p.nItemPed = c.S("nItemPed");
  p.nRECOPI = c.S("nRECOPI");
  p.nFCI = c.S("nFCI");

  LerLista(l, 3, "NVE", p.NVE, [&](TNVECollectionItem& e) { e.NVE = c.S("NVE"); });
  LerLista(l, 3, "DI", p.DI, [&](TDICollectionItem& e) {
    e.nDi = c.S("nDI");
    e.dDi = c.D("dDI");
    e.xLocDesemb = c.S("xLocDesemb");
    e.UFDesemb = c.S("UFDesemb");
    e.dDesemb = c.D("dDesemb");
    // Reading the code as an integer first drops a leading zero, so "01" reaches the converter as
    // "1" and an absent tag as "0". tpIntermedio is treated the same way.
    e.tpViaTransp = Cod(StrToTipoViaTransp, QString::number(c.I("tpViaTransp")));
    e.vAFRMM = c.C("vAFRMM");
    e.tpIntermedio = Cod(StrToTipoIntermedio, QString::number(c.I("tpIntermedio")));
    e.CNPJ = l.rCampoCNPJCPF();
    e.UFTerceiro = c.S("UFTerceiro");
    e.cExportador = c.S("cExportador");
    // The additions belong to this DI and are read last, because from here on the current group is
    // an adi and no longer the DI.
    LerLista(l, 4, "adi", e.adi, [&](TAdiCollectionItem& a) {
      a.nAdicao = c.I("nAdicao");
      a.nSeqAdi = c.I("nSeqAdic");
      a.cFabricante = c.S("cFabricante");
      a.vDescDI = c.C("vDescDI");
      a.nDraw = c.S("nDraw");
    });
  });
  LerLista(l, 3, "detExport", p.detExport, [&](TdetExportCollectionItem& e) {
    e.nDraw = c.S("nDraw");
    // nDraw stands outside exportInd and is therefore read before this selection; the three fields
    // after it are those of exportInd.
    l.rExtrai(4, QLeitor("exportInd"));
    e.nRE = c.S("nRE");
    e.chNFe = c.S("chNFe");
    e.qExport = c.C("qExport", tcDe4);
  });
  LerLista(l, 3, "rastro", p.rastro, [&](TRastroCollectionItem& e) {
    e.nLote = c.S("nLote");
    e.qLote = c.C("qLote", tcDe3);
    e.dFab = c.D("dFab");
    e.dVal = c.D("dVal");
    e.cAgreg = c.S("cAgreg");
  });
  // A group that occurs once is tested and read in place; when it is absent, the product's
  // veicProd keeps its defaults.
  if (!l.rExtrai(3, QLeitor("veicProd")).isEmpty()) {
    TveicProd& v = p.veicProd;
    v.tpOP = Cod(StrTotpOP, c.S("tpOp"));
    v.chassi = c.S("chassi");
    v.cCor = c.S("cCor");
    v.xCor = c.S("xCor");
    v.pot = c.S("pot");
    v.Cilin = c.S("cilin");
    v.pesoL = c.S("pesoL");
    v.pesoB = c.S("pesoB");
    v.nSerie = c.S("nSerie");
    v.tpComb = c.S("tpComb");
    v.nMotor = c.S("nMotor");
    v.CMT = c.S("CMT");
    v.dist = c.S("dist");
    v.anoMod = c.I("anoMod");
    v.anoFab = c.I("anoFab");
    v.tpPint = c.S("tpPint");
    v.tpVeic = c.I("tpVeic");
    v.espVeic = c.I("espVeic");
    v.VIN = c.S("VIN");
    v.condVeic = Cod(StrTocondVeic, c.S("condVeic"));
    v.cMod = c.S("cMod");
    v.cCorDENATRAN = c.S("cCorDENATRAN");
    v.lota = c.I("lota");
    v.tpRest = c.I("tpRest");
  }
  LerLista(l, 3, "med", p.med, [&](TmedCollectionItem& e) {
    e.cProdANVISA = c.S("cProdANVISA");
    e.xMotivoIsencao = c.S("xMotivoIsencao");
    e.nLote = c.S("nLote");
    e.qLote = c.C("qLote", tcDe3);
    e.dFab = c.D("dFab");
    e.dVal = c.D("dVal");
    e.vPMC = c.C("vPMC");
  });
  LerLista(l, 3, "arma", p.arma, [&](TarmaCollectionItem& e) {
    e.tpArma = Cod(StrTotpArma, c.S("tpArma"));
    e.nSerie = c.S("nSerie");
    e.nCano = c.S("nCano");
    e.descr = c.S("descr");
  });
  // The direct fields of comb are all read before the first level 4 group is selected. The groups
  // CIDE, encerrante, ICMSComb, ICMSInter and ICMSCons are then tested independently, so more than
  // one may be filled.
  if (!l.rExtrai(3, QLeitor("comb")).isEmpty()) {
    TComb& b = p.comb;
    b.cProdANP = c.I("cProdANP");
    b.pMixGN = c.C("pMixGN", tcDe4);
    b.descANP = c.S("descANP");
    b.pGLP = c.C("pGLP", tcDe4);
    b.pGNn = c.C("pGNn", tcDe4);
    b.pGNi = c.C("pGNi", tcDe4);
    b.vPart = c.C("vPart");
    b.CODIF = c.E("CODIF");
    b.qTemp = c.C("qTemp", tcDe4);
    b.UFcons = c.S("UFCons");
    // The state is stored in both places at first; if an ICMSCons group exists, the copy inside it
    // is later overwritten with the value read there.
    b.ICMSCons.UFcons = c.S("UFCons");
    if (!l.rExtrai(4, QLeitor("CIDE")).isEmpty()) {
      b.CIDE.qBCProd = c.C("qBCProd", tcDe4);
      b.CIDE.vAliqProd = c.C("vAliqProd", tcDe4);
      b.CIDE.vCIDE = c.C("vCIDE");
    }
    if (!l.rExtrai(4, QLeitor("encerrante")).isEmpty()) {
      b.encerrante.nBico = c.I("nBico");
      b.encerrante.nBomba = c.I("nBomba");
      b.encerrante.nTanque = c.I("nTanque");
      b.encerrante.vEncIni = c.C("vEncIni", tcDe3);
      b.encerrante.vEncFin = c.C("vEncFin", tcDe3);
    }
    if (!l.rExtrai(4, QLeitor("ICMSComb")).isEmpty()) {
      b.ICMS.vBCICMS = c.C("vBCICMS");
      b.ICMS.vICMS = c.C("vICMS");
      b.ICMS.vBCICMSST = c.C("vBCICMSST");
      b.ICMS.vICMSST = c.C("vICMSST");
    }
    if (!l.rExtrai(4, QLeitor("ICMSInter")).isEmpty()) {
      b.ICMSInter.vBCICMSSTDest = c.C("vBCICMSSTDest");
      b.ICMSInter.vICMSSTDest = c.C("vICMSSTDest");
    }
    if (!l.rExtrai(4, QLeitor("ICMSCons")).isEmpty()) {
      b.ICMSCons.vBCICMSSTCons = c.C("vBCICMSSTCons");
      b.ICMSCons.vICMSSTCons = c.C("vICMSSTCons");
      b.ICMSCons.UFcons = c.S("UFCons");
    }
  }
}

// Reads the taxes of one item, with the item still at level 1. Each tax is a separate optional
// group at level 3, and the objects of absent ones keep their defaults.
void TNFeR::LerImposto(TDetCollectionItem& d) {
  TLeitor& l = Leitor;
  const TCampos c{l};
  TImposto& im = d.Imposto;
  // As with prod, an absent group empties its level; otherwise the taxes would be searched in the
  // prod group that LerProd left there.
  if (l.rExtrai(2, QLeitor("imposto")).isEmpty()) l.Nivel[2].clear();
  im.vTotTrib = c.C("vTotTrib");

  // The fields are read from the whole ICMS group and not from the inner group that holds them, so
  // one list of reads serves the various tax situations. Tags that the situation does not use read
  // as zero or empty.
  if (!l.rExtrai(3, QLeitor("ICMS")).isEmpty()) {
    TICMS& i = im.ICMS;
    i.orig = Cod(StrToOrigemMercadoria, c.S("orig"));
    i.CST = Cod(StrToCSTIcms, c.S("CST"));
    i.CSOSN = Cod(StrToCSOSNIcms, QString::number(c.I("CSOSN")));
    i.modBC = Cod(StrToDeterminacaoBaseIcms, c.S("modBC"));
    i.pRedBC = c.C("pRedBC");
    i.vBC = c.C("vBC");
    i.pICMS = c.C("pICMS");
    i.vICMSOp = c.C("vICMSOp");
    i.pDif = c.C("pDif", tcDe4);
    i.vICMSDif = c.C("vICMSDif");
    i.vICMS = c.C("vICMS");
    i.vBCFCP = c.C("vBCFCP");
    i.pFCP = c.C("pFCP", tcDe4);
    i.vFCP = c.C("vFCP");
    i.modBCST = Cod(StrToDeterminacaoBaseIcmsST, c.S("modBCST"));
    i.pMVAST = c.C("pMVAST");
    i.pRedBCST = c.C("pRedBCST");
    i.vBCST = c.C("vBCST");
    i.pICMSST = c.C("pICMSST");
    i.vICMSST = c.C("vICMSST");
    i.vBCFCPST = c.C("vBCFCPST");
    i.pFCPST = c.C("pFCPST", tcDe4);
    i.vFCPST = c.C("vFCPST");
    i.UFST = c.S("UFST");
    i.pBCOp = c.C("pBCOp");
    i.vBCSTRet = c.C("vBCSTRet");
    i.vICMSSTRet = c.C("vICMSSTRet");
    i.vICMSDeson = c.C("vICMSDeson");
    i.vBCFCPSTRet = c.C("vBCFCPSTRet");
    i.pFCPSTRet = c.C("pFCPSTRet", tcDe4);
    i.vFCPSTRet = c.C("vFCPSTRet");
    i.pST = c.C("pST", tcDe4);
    i.motDesICMS = Cod(StrToMotivoDesoneracaoICMS, c.S("motDesICMS"));
    i.pCredSN = c.C("pCredSN");
    i.vCredICMSSN = c.C("vCredICMSSN");
    i.vBCSTDest = c.C("vBCSTDest");
    i.vICMSSTDest = c.C("vICMSSTDest");
    i.pRedBCEfet = c.C("pRedBCEfet", tcDe4);
    i.vBCEfet = c.C("vBCEfet");
    i.pICMSEfet = c.C("pICMSEfet", tcDe4);
    i.vICMSEfet = c.C("vICMSEfet");
    i.vICMSSubstituto = c.C("vICMSSubstituto");
    // The CST code alone is ambiguous: 10 inside ICMSPart means cstPart10, elsewhere cst10, and
    // likewise 41 inside ICMSST becomes cstRep41. The enclosing group decides, so this correction
    // has to follow the reading of CST. Other codes are left as converted.
    if (!l.rExtrai(4, QLeitor("ICMSPart")).isEmpty()) {
      if (i.CST == cst10) i.CST = cstPart10;
      else if (i.CST == cst90) i.CST = cstPart90;
    } else if (!l.rExtrai(4, QLeitor("ICMSST")).isEmpty()) {
      if (i.CST == cst41) i.CST = cstRep41;
      else if (i.CST == cst60) i.CST = cstRep60;
    }
  }

  if (!l.rExtrai(3, QLeitor("ICMSUFDest")).isEmpty()) {
    TICMSUFDest& u = im.ICMSUFDest;
    u.vBCUFDest = c.C("vBCUFDest");
    u.vBCFCPUFDest = c.C("vBCFCPUFDest");
    u.pFCPUFDest = c.C("pFCPUFDest");
    u.pICMSUFDest = c.C("pICMSUFDest");
    u.pICMSInter = c.C("pICMSInter");
    u.pICMSInterPart = c.C("pICMSInterPart");
    u.vFCPUFDest = c.C("vFCPUFDest");
    u.vICMSUFDest = c.C("vICMSUFDest");
    u.vICMSUFRemet = c.C("vICMSUFRemet");
  }

  if (!l.rExtrai(3, QLeitor("IPI")).isEmpty()) {
    TIPI& p = im.IPI;
    p.clEnq = c.S("clEnq");
    p.CNPJProd = c.S("CNPJProd");
    p.cSelo = c.S("cSelo");
    p.qSelo = c.I("qSelo");
    p.cEnq = c.S("cEnq");
    // A provisional value for an IPI group that has neither IPITrib nor IPINT: ipi53 for an
    // incoming note and ipi03 otherwise. It relies on Ide.tpNF having been read; whichever of the
    // two groups is found replaces it with its own CST.
    p.CST = NFe.Ide.tpNF == tnEntrada ? ipi53 : ipi03;
    // IPITrib takes the place of IPI at level 3, so the fields that sit directly under IPI had to
    // be read above.
    if (!l.rExtrai(3, QLeitor("IPITrib")).isEmpty()) {
      p.CST = Cod(StrToCstIpi, c.S("CST"));
      p.vBC = c.C("vBC");
      p.qUnid = c.C("qUnid", tcDe4);
      p.vUnid = c.C("vUnid", tcDe4);
      p.pIPI = c.C("pIPI");
      p.vIPI = c.C("vIPI");
    }
    if (!l.rExtrai(3, QLeitor("IPINT")).isEmpty()) p.CST = Cod(StrToCstIpi, c.S("CST"));
  }

  if (!l.rExtrai(3, QLeitor("II")).isEmpty()) {
    im.II.vBc = c.C("vBC");
    im.II.vDespAdu = c.C("vDespAdu");
    im.II.vII = c.C("vII");
    im.II.vIOF = c.C("vIOF");
  }
  if (!l.rExtrai(3, QLeitor("PIS")).isEmpty()) {
    TPIS& p = im.PIS;
    p.CST = Cod(StrToCstPis, c.S("CST"));
    p.vBC = c.C("vBC");
    p.pPIS = c.C("pPIS");
    p.vPIS = c.C("vPIS");
    p.qBCProd = c.C("qBCProd", tcDe4);
    p.vAliqProd = c.C("vAliqProd", tcDe4);
  }
  // PISST is a separate group beside PIS, with no CST of its own; COFINS and COFINSST below follow
  // the same pattern.
  if (!l.rExtrai(3, QLeitor("PISST")).isEmpty()) {
    TPISST& p = im.PISST;
    p.vBc = c.C("vBC");
    p.pPis = c.C("pPIS");
    p.qBCProd = c.C("qBCProd", tcDe4);
    p.vAliqProd = c.C("vAliqProd", tcDe4);
    p.vPIS = c.C("vPIS");
  }
  if (!l.rExtrai(3, QLeitor("COFINS")).isEmpty()) {
    TCOFINS& p = im.COFINS;
    p.CST = Cod(StrToCstCofins, c.S("CST"));
    p.vBC = c.C("vBC");
    p.pCOFINS = c.C("pCOFINS");
    p.qBCProd = c.C("qBCProd", tcDe4);
    p.vAliqProd = c.C("vAliqProd", tcDe4);
    p.vCOFINS = c.C("vCOFINS");
  }
  if (!l.rExtrai(3, QLeitor("COFINSST")).isEmpty()) {
    TCOFINSST& p = im.COFINSST;
    p.vBC = c.C("vBC");
    p.pCOFINS = c.C("pCOFINS");
    p.qBCProd = c.C("qBCProd", tcDe4);
    p.vAliqProd = c.C("vAliqProd", tcDe4);
    p.vCOFINS = c.C("vCOFINS");
  }
  if (!l.rExtrai(3, QLeitor("ISSQN")).isEmpty()) {
    TISSQN& s = im.ISSQN;
    s.vBC = c.C("vBC");
    s.vAliq = c.C("vAliq");
    s.vISSQN = c.C("vISSQN");
    s.cMunFG = c.I("cMunFG");
    s.cListServ = c.S("cListServ");
    s.cSitTrib = Cod(StrToISSQNcSitTrib, c.S("cSitTrib"));
    s.vDeducao = c.C("vDeducao");
    s.vOutro = c.C("vOutro");
    s.vDescIncond = c.C("vDescIncond");
    s.vDescCond = c.C("vDescCond");
    s.vISSRet = c.C("vISSRet");
    s.indISS = Cod(StrToIndISS, c.S("indISS"));
    s.cServico = c.S("cServico");
    s.cMun = c.I("cMun");
    s.cPais = c.I("cPais");
    s.nProcesso = c.S("nProcesso");
    s.indIncentivo = Cod(StrToIndIncentivo, c.S("indIncentivo"));
  }

  // impostoDevol stands beside imposto and replaces it at level 2, so it has to come after all the
  // taxes above. The IPI then looked for at level 3 is the returned one, not the item's ordinary
  // IPI.
  if (!l.rExtrai(2, QLeitor("impostoDevol")).isEmpty()) {
    d.pDevol = c.C("pDevol");
    if (!l.rExtrai(3, QLeitor("IPI")).isEmpty()) d.vIPIDevol = c.C("vIPIDevol");
  }
}

// Reads the totals of the note and then the transport data. The totals are taken as written;
// nothing is summed from the items or compared with them.
void TNFeR::LerTotalTransp() {
  TLeitor& l = Leitor;
  const TCampos c{l};
  if (!l.rExtrai(1, QLeitor("total")).isEmpty()) {
    if (!l.rExtrai(2, QLeitor("ICMSTot")).isEmpty()) {
      TICMSTot& t = NFe.Total.ICMSTot;
      t.vBC = c.C("vBC");
      t.vICMS = c.C("vICMS");
      t.vICMSDeson = c.C("vICMSDeson");
      t.vFCPUFDest = c.C("vFCPUFDest");
      t.vICMSUFDest = c.C("vICMSUFDest");
      t.vICMSUFRemet = c.C("vICMSUFRemet");
      t.vFCP = c.C("vFCP");
      t.vBCST = c.C("vBCST");
      t.vST = c.C("vST");
      t.vFCPST = c.C("vFCPST");
      t.vFCPSTRet = c.C("vFCPSTRet");
      t.vProd = c.C("vProd");
      t.vFrete = c.C("vFrete");
      t.vSeg = c.C("vSeg");
      t.vDesc = c.C("vDesc");
      t.vII = c.C("vII");
      t.vIPI = c.C("vIPI");
      t.vIPIDevol = c.C("vIPIDevol");
      t.vPIS = c.C("vPIS");
      t.vCOFINS = c.C("vCOFINS");
      t.vOutro = c.C("vOutro");
      t.vNF = c.C("vNF");
      t.vTotTrib = c.C("vTotTrib");
    }
    if (!l.rExtrai(2, QLeitor("ISSQNtot")).isEmpty()) {
      TISSQNtot& t = NFe.Total.ISSQNtot;
      t.vServ = c.C("vServ");
      t.vBC = c.C("vBC");
      t.vISS = c.C("vISS");
      t.vPIS = c.C("vPIS");
      t.vCOFINS = c.C("vCOFINS");
      // The tags below are read from version 3 on; for an older note these fields keep their
      // defaults.
      if (NFe.infNFe.Versao() >= 3) {
        t.dCompet = c.D("dCompet");
        t.vDeducao = c.C("vDeducao");
        t.vOutro = c.C("vOutro");
        t.vDescIncond = c.C("vDescIncond");
        t.vDescCond = c.C("vDescCond");
        t.vISSRet = c.C("vISSRet");
        t.cRegTrib = Cod(StrToRegTribISSQN, c.S("cRegTrib"));
      }
    }
    if (!l.rExtrai(2, QLeitor("retTrib")).isEmpty()) {
      TretTrib& t = NFe.Total.retTrib;
      t.vRetPIS = c.C("vRetPIS");
      t.vRetCOFINS = c.C("vRetCOFINS");
      t.vRetCSLL = c.C("vRetCSLL");
      t.vBCIRRF = c.C("vBCIRRF");
      t.vIRRF = c.C("vIRRF");
      t.vBCRetPrev = c.C("vBCRetPrev");
      t.vRetPrev = c.C("vRetPrev");
    }
  }

  // Leaves before the trailer and volume lists are cleared, so without a transp group all of
  // Transp stays as it was.
  if (l.rExtrai(1, QLeitor("transp")).isEmpty()) return;
  TTransp& t = NFe.Transp;
  t.modFrete = Cod(StrTomodFrete, c.S("modFrete"));
  t.vagao = c.S("vagao");
  t.balsa = c.S("balsa");
  if (!l.rExtrai(2, QLeitor("transporta")).isEmpty()) {
    t.Transporta.CNPJCPF = l.rCampoCNPJCPF();
    t.Transporta.xNome = c.S("xNome");
    t.Transporta.IE = c.S("IE");
    t.Transporta.xEnder = c.S("xEnder");
    t.Transporta.xMun = c.S("xMun");
    t.Transporta.UF = c.S("UF");
  }
  if (!l.rExtrai(2, QLeitor("retTransp")).isEmpty()) {
    TretTransp& r = t.retTransp;
    r.vServ = c.C("vServ");
    r.vBCRet = c.C("vBCRet");
    r.pICMSRet = c.C("pICMSRet");
    r.vICMSRet = c.C("vICMSRet");
    r.CFOP = c.E("CFOP");
    // Stricter than the other integers here: a retTransp group with an empty or missing cMunFG
    // stops the reading with an exception, where c.I would give 0.
    r.cMunFG = TextoInteiro(c.S("cMunFG"), QLeitor("cMunFG"));
  }
  if (!l.rExtrai(2, QLeitor("veicTransp")).isEmpty()) {
    t.veicTransp.placa = c.S("placa");
    t.veicTransp.UF = c.S("UF");
    t.veicTransp.RNTC = c.S("RNTC");
  }
  LerLista(l, 2, "reboque", t.Reboque, [&](TreboqueCollectionItem& r) {
    r.placa = c.S("placa");
    r.UF = c.S("UF");
    r.RNTC = c.S("RNTC");
  });
  LerLista(l, 2, "vol", t.Vol, [&](TVolCollectionItem& v) {
    v.qVol = c.I("qVol");
    v.esp = c.S("esp");
    v.marca = c.S("marca");
    v.nVol = c.S("nVol");
    v.pesoL = c.C("pesoL", tcDe3);
    v.pesoB = c.C("pesoB", tcDe3);
    // Seals belong to the volume just read. They come last in the callback, since walking them
    // moves the current group from vol to lacres.
    LerLista(l, 3, "lacres", v.Lacres, [&](TLacresCollectionItem& e) { e.nLacre = c.S("nLacre"); });
  });
}

// Reads the invoice with its instalments, then the payments, whose layout depends on the version.
void TNFeR::LerCobrPag() {
  TLeitor& l = Leitor;
  const TCampos c{l};
  if (!l.rExtrai(1, QLeitor("cobr")).isEmpty()) {
    // cobr serves as a presence test: fat and dup are looked for at level 1 themselves. Selecting
    // fat therefore does not get in the way of finding the instalments afterwards.
    if (!l.rExtrai(1, QLeitor("fat")).isEmpty()) {
      TFat& f = NFe.Cobr.Fat;
      f.nFat = c.S("nFat");
      f.vOrig = c.C("vOrig");
      f.vDesc = c.C("vDesc");
      f.vLiq = c.C("vLiq");
    }
    LerLista(l, 1, "dup", NFe.Cobr.Dup, [&](TDupCollectionItem& d) {
      d.nDup = c.S("nDup");
      d.dVenc = c.D("dVenc");
      d.vDup = c.C("vDup");
    });
  }

  const double v = NFe.infNFe.Versao();
  // Payments are read from version 3 on; below that the list is not even cleared.
  if (v < 3) return;
  NFe.pag.Clear();
  // In version 3 each pag group is one payment. From 4 on a single pag wraps the detPag groups and
  // holds the change, so two payments are two pag groups in 3.1 but one pag with two detPag in
  // 4.0.
  const char* grupo = "pag";
  if (v >= 4) {
    // The change belongs to the wrapper, so it is read before the loop makes a detPag the level 1
    // group.
    if (!l.rExtrai(1, QLeitor("pag")).isEmpty()) NFe.pag.vTroco = c.C("vTroco");
    grupo = "detPag";
  }
  for (int i = 1; !l.rExtrai(1, QLeitor(grupo), QString(), i).isEmpty(); ++i) {
    TpagCollectionItem& p = NFe.pag.New();
    p.indPag = Cod(StrToIndicadorPagamento, c.S("indPag"));
    p.tPag = Cod(StrToFormaPagamento, c.S("tPag"));
    p.vPag = c.C("vPag");
    // Card data is optional and lies inside the payment, so the payment's own fields are read
    // before card is selected.
    if (!l.rExtrai(2, QLeitor("card")).isEmpty()) {
      p.tpIntegra = Cod(StrToTpIntegra, c.S("tpIntegra"));
      p.CNPJ = c.S("CNPJ");
      p.tBand = Cod(StrToBandeiraCartao, c.S("tBand"));
      p.cAut = c.S("cAut");
    }
  }
}

// Reads the remaining groups: additional information, export, purchase, sugar cane, technical
// contact, signature, QR code and the authorisation protocol.
void TNFeR::LerFechamento() {
  TLeitor& l = Leitor;
  const TCampos c{l};
  if (!l.rExtrai(1, QLeitor("infAdic")).isEmpty()) {
    TInfAdic& a = NFe.InfAdic;
    a.infAdFisco = c.S("infAdFisco");
    a.infCpl = c.S("infCpl");
    // Shared by the two kinds of observation. The field name is an attribute of the current
    // group's tag, while the text is an element inside it.
    auto obs = [&](TObservacaoNFe& o) {
      o.xCampo = l.rAtributo(QLeitor("xCampo")).toString();
      o.xTexto = c.S("xTexto");
    };
    LerLista(l, 2, "obsCont", a.obsCont, [&](TobsContCollectionItem& o) { obs(o); });
    LerLista(l, 2, "obsFisco", a.obsFisco, [&](TobsFiscoCollectionItem& o) { obs(o); });
    LerLista(l, 2, "procRef", a.procRef, [&](TprocRefCollectionItem& p) {
      p.nProc = c.S("nProc");
      p.indProc = Cod(StrToIndicadorProcesso, c.S("indProc"));
    });
  }
  if (!l.rExtrai(1, QLeitor("exporta")).isEmpty()) {
    TExporta& e = NFe.exporta;
    e.UFembarq = c.S("UFEmbarq");
    e.xLocEmbarq = c.S("xLocEmbarq");
    e.UFSaidaPais = c.S("UFSaidaPais");
    e.xLocExporta = c.S("xLocExporta");
    e.xLocDespacho = c.S("xLocDespacho");
  }
  if (!l.rExtrai(1, QLeitor("compra")).isEmpty()) {
    NFe.compra.xNEmp = c.S("xNEmp");
    NFe.compra.xPed = c.S("xPed");
    NFe.compra.xCont = c.S("xCont");
  }
  if (!l.rExtrai(1, QLeitor("cana")).isEmpty()) {
    TCana& k = NFe.cana;
    k.safra = c.S("safra");
    k.ref = c.S("ref");
    // The three quantity totals are kept as doubles and so are not rounded to Currency, unlike the
    // amounts below them.
    k.qTotMes = c.R("qTotMes");
    k.qTotAnt = c.R("qTotAnt");
    k.qTotGer = c.R("qTotGer");
    k.vFor = c.C("vFor");
    k.vTotDed = c.C("vTotDed");
    k.vLiqFor = c.C("vLiqFor");
    LerLista(l, 2, "forDia", k.fordia, [&](TForDiaCollectionItem& f) {
      // The day is an attribute and is checked strictly: a forDia without a valid integer day
      // stops the reading with an exception.
      f.dia = TextoInteiro(l.rAtributo(QLeitor("dia")).toString(), QLeitor("dia"));
      f.qtde = c.C("qtde", tcDe10);
    });
    LerLista(l, 2, "deduc", k.deduc, [&](TDeducCollectionItem& d) {
      d.xDed = c.S("xDed");
      d.vDed = c.C("vDed");
    });
  }
  if (!l.rExtrai(1, QLeitor("infRespTec")).isEmpty()) {
    TinfRespTec& r = NFe.infRespTec;
    r.CNPJ = c.S("CNPJ");
    r.xContato = c.S("xContato");
    r.email = c.S("email");
    r.fone = c.S("fone");
    r.idCSRT = c.I("idCSRT");
    r.hashCSRT = c.S("hashCSRT");
  }

  // The signature fields are read without selecting a group, so the current group has to be the
  // whole document again and not the last one found above. With no signature present, the look-ups
  // leave the fields empty instead of keeping old values.
  l.Grupo = l.Arquivo;
  TSignature& s = NFe.signature;
  s.URI = l.rAtributo(QLeitor("Reference URI=")).toString();
  s.DigestValue = c.S("DigestValue");
  s.SignatureValue = c.S("SignatureValue");
  s.X509Certificate = c.S("X509Certificate");

  if (!l.rExtrai(1, QLeitor("infNFeSupl")).isEmpty()) {
    QString qr = c.S("qrCode");
    // The QR text may come wrapped as CDATA, and the reader hands over the wrapper with it. The
    // opening mark of 9 characters and the closing one of 3 are removed separately, so a text
    // without them passes unchanged. The second search follows the first removal because that
    // shifts the positions.
    const qsizetype a = qr.indexOf(QLatin1String("<![CDATA["));
    if (a >= 0) qr.remove(a, 9);
    const qsizetype b = qr.indexOf(QLatin1String("]]>"));
    if (b >= 0) qr.remove(b, 3);
    NFe.infNFeSupl.qrCode = qr;
    NFe.infNFeSupl.urlChave = c.S("urlChave");
  }

  // The protocol is present in a note stored together with its authorisation. For a note without
  // one, procNFe is left as it was.
  if (!l.rExtrai(1, QLeitor("protNFe")).isEmpty()) {
    TProcNFe& p = NFe.procNFe;
    p.tpAmb = Cod(StrToTipoAmbiente, c.S("tpAmb"));
    p.verAplic = c.S("verAplic");
    p.chNFe = c.S("chNFe");
    p.dhRecbto = c.DH("dhRecbto");
    p.nProt = c.S("nProt");
    p.digVal = c.S("digVal");
    p.cStat = c.I("cStat");
    p.xMotivo = c.S("xMotivo");
    p.cMsg = c.I("cMsg");
    p.xMsg = c.S("xMsg");
  }
}

// Loads this object from XML text by way of a temporary reader bound to it. Exceptions of LerXml
// reach the caller, and the groups read before one was thrown remain in the object.
void TNFe::SetXMLString(const QString& AValue) {
  TNFeR leitor(*this);
  leitor.Leitor.Arquivo = AValue;
  leitor.LerXml();
}
