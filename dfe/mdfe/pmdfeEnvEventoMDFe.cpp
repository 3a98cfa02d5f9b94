/*
 * Builds the XML of one event request from the first entry of a list, and fills that list from
 * stored XML or from INI text. Writing goes element by element through Gerador: the text gathers
 * in ArquivoFormatoXML and the alert list alone decides the result. XML is parsed by
 * TRetEventoMDFe, and what it read is then copied into a new entry. The loaders leave Versao
 * alone, so it must be set before GerarXML, which also stores the Id it computes in the event.
 */
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"

#include "dfe/mdfe/pmdfeProcMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"


namespace {

const QString kNamespaceEventoMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");

// Widens byte for byte as Latin-1, so it suits the ASCII tags and codes used here. Accented texts
// go through QStringLiteral, because the two UTF-8 bytes of one accented letter would become two
// characters.
QString QEvento(const char* s) { return QString::fromLatin1(s); }

}  // namespace

bool TEventoMDFe::GerarXML() {
  TGerador& g = Gerador;
  g.ArquivoFormatoXML.clear();
  g.Opcoes.NivelIdentacao = 0;
  // With no event the text stays empty and the result depends on older alerts alone, so true does
  // not prove that a document was written.
  if (Evento.Count() == 0) return g.ListaDeAlertas.isEmpty();
  TInfEventoCollectionItem& item = Evento[0];
  TInfEvento& e = item.InfEvento;
  const TDetEvento& d = e.detEvento;

  g.wGrupo(QStringLiteral("eventoMDFe xmlns=\"") + kNamespaceEventoMDFe + QStringLiteral("\" versao=\"") + Versao +
           QLatin1Char('"'));
  // The Id is 2 letters, 6 digits of type, 44 of key and 2 of sequence, 54 in all. Type 110112
  // with sequence 1 starts with ID110112 and ends in 01.
  e.Id = QStringLiteral("ID") + e.TipoEvento() + SomenteNumeros(e.chMDFe) +
         QString::number(e.nSeqEvento).rightJustified(2, QLatin1Char('0'));
  g.wGrupo(QStringLiteral("infEvento Id=\"") + e.Id + QLatin1Char('"'));
  if (e.Id.size() < 54) g.wAlerta(QEvento("EP04"), QEvento("ID"), QString(), QStringLiteral("ID de Evento inválido"));

  // The getter is used, not a stored field, so an event without an explicit code takes the first
  // two digits of its key.
  g.wCampo(tcInt, QEvento("EP05"), QEvento("cOrgao"), 1, 2, 1, e.cOrgao());
  g.wCampo(tcStr, QEvento("EP06"), QEvento("tpAmb"), 1, 1, 1, TipoAmbienteToStr(e.tpAmb), QStringLiteral("Identificação do Ambiente"));
  QString documento = SomenteNumeros(e.CNPJCPF);
  if (documento.size() == 14) {
    const int serie = ExtrairSerieChave(e.chMDFe);
    // In this range of series a 14-digit author is taken as a CPF padded on the left: dropping
    // three characters turns 00012345678909 into 12345678909, which then takes the CPF branch
    // below.
    if (serie >= 910 && serie <= 969) documento = documento.mid(3);
  }
  // The length of the digits picks the element. Any other length, such as 12, writes neither
  // element and adds no alert here.
  if (documento.size() == 11) {
    g.wCampo(tcStr, QEvento("EP07"), QEvento("CPF"), 11, 11, 1, documento, QEvento("CPF"));
    // The element is already written at this point; a failed check digit only adds an alert and so
    // turns the result false.
    if (!CPFValido(documento)) g.wAlerta(QEvento("HP11"), QEvento("CPF"), QEvento("CPF"), QStringLiteral("Conteúdo inválido"));
  } else if (documento.size() == 14) {
    g.wCampo(tcStr, QEvento("EP07"), QEvento("CNPJ"), 14, 14, 1, documento, QEvento("CNPJ(MF)"));
    if (!CNPJValido(documento)) g.wAlerta(QEvento("HP10"), QEvento("CNPJ"), QEvento("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
  }
  g.wCampo(tcStr, QEvento("EP08"), QEvento("chMDFe"), 44, 44, 1, e.chMDFe, QStringLiteral("Chave do DFe"));
  if (!ChaveAcessoValida(e.chMDFe)) g.wAlerta(QEvento("EP08"), QEvento("chMDFe"), QString(), QStringLiteral("Chave de MDFe inválida"));
  // A missing date becomes 30 December 1899, the zero of OLE dates, so the field always has a date
  // to format.
  const QDateTime dh = e.dhEvento.isValid() ? e.dhEvento : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  QString dhTexto = FormatarDataHoraXML(dh);
  // Only layout 3.00 carries an offset. It brings the 19 characters of 2019-06-12T10:00:00 to 25
  // with one like -03:00, which is the field's maximum.
  if (Versao == QLatin1String("3.00")) dhTexto += TimeZoneStrDaUF(CodigoToUF(e.cOrgao()), dh);
  g.wCampo(tcStr, QEvento("EP09"), QEvento("dhEvento"), 1, 25, 1, dhTexto);
  g.wCampo(tcInt, QEvento("EP10"), QEvento("tpEvento"), 6, 6, 1, e.TipoEvento().toInt());
  g.wCampo(tcInt, QEvento("EP11"), QEvento("nSeqEvento"), 1, 2, 1, e.nSeqEvento);

  // The version comes from the request's Versao; the event's own versaoEvento is filled by reading
  // and not used here.
  g.wGrupo(QStringLiteral("detEvento versaoEvento=\"") + Versao + QLatin1Char('"'));
  switch (e.tpEvento) {
    case teCancelamento:
      g.wGrupo(QEvento("evCancMDFe"));
      // The upper limit follows the short description of the type: 12 letters for Cancelamento and
      // Encerramento, 17 for Inclusao Condutor, 13 for Inclusao DF-e. A longer text in the table
      // needs a larger limit here.
      g.wCampo(tcStr, QEvento("EP02"), QEvento("descEvento"), 5, 12, 1, e.DescEvento());
      g.wCampo(tcStr, QEvento("EP03"), QEvento("nProt"), 15, 15, 1, d.nProt);
      g.wCampo(tcStr, QEvento("EP04"), QEvento("xJust"), 15, 255, 1, d.xJust);
      g.wGrupo(QEvento("/evCancMDFe"));
      break;
    case teEncerramento:
      g.wGrupo(QEvento("evEncMDFe"));
      g.wCampo(tcStr, QEvento("EP02"), QEvento("descEvento"), 5, 12, 1, e.DescEvento());
      g.wCampo(tcStr, QEvento("EP03"), QEvento("nProt"), 15, 15, 1, d.nProt);
      g.wCampo(tcDat, QEvento("EP04"), QEvento("dtEnc"), 10, 10, 1, QVariant(d.dtEnc));
      g.wCampo(tcInt, QEvento("EP05"), QEvento("cUF"), 2, 2, 1, d.cUF);
      g.wCampo(tcInt, QEvento("EP06"), QEvento("cMun"), 7, 7, 1, d.cMun);
      g.wGrupo(QEvento("/evEncMDFe"));
      break;
    case teInclusaoCondutor:
      g.wGrupo(QEvento("evIncCondutorMDFe"));
      g.wCampo(tcStr, QEvento("EP02"), QEvento("descEvento"), 5, 17, 1, e.DescEvento());
      g.wGrupo(QEvento("condutor"));
      g.wCampo(tcStr, QEvento("EP04"), QEvento("xNome"), 1, 60, 1, d.xNome);
      g.wCampo(tcStr, QEvento("EP05"), QEvento("CPF"), 11, 11, 1, d.CPF);
      g.wGrupo(QEvento("/condutor"));
      g.wGrupo(QEvento("/evIncCondutorMDFe"));
      break;
    case teInclusaoDFe:
      g.wGrupo(QEvento("evIncDFeMDFe"));
      g.wCampo(tcStr, QEvento("HP02"), QEvento("descEvento"), 5, 13, 1, e.DescEvento());
      g.wCampo(tcStr, QEvento("HP03"), QEvento("nProt"), 15, 15, 1, d.nProt);
      g.wCampo(tcInt, QEvento("HP04"), QEvento("cMunCarrega"), 7, 7, 1, d.cMunCarrega);
      g.wCampo(tcStr, QEvento("HP05"), QEvento("xMunCarrega"), 2, 60, 1, d.xMunCarrega);
      for (int i = 0; i < d.infDoc.Count(); ++i) {
        const TInfDocCollectionItem& doc = d.infDoc[i];
        g.wGrupo(QEvento("infDoc"));
        g.wCampo(tcInt, QEvento("HP07"), QEvento("cMunDescarga"), 7, 7, 1, doc.cMunDescarga);
        g.wCampo(tcStr, QEvento("HP08"), QEvento("xMunDescarga"), 2, 60, 1, doc.xMunDescarga);
        g.wCampo(tcStr, QEvento("HP09"), QEvento("chNFe"), 44, 44, 1, doc.chNFe);
        g.wGrupo(QEvento("/infDoc"));
      }
      g.wGrupo(QEvento("/evIncDFeMDFe"));
      break;
    // Other types leave detEvento without content.
    default:
      break;
  }
  g.wGrupo(QEvento("/detEvento"));
  g.wGrupo(QEvento("/infEvento"));
  // A non-empty URI is what marks the entry as signed; without it the other signature fields are
  // not written.
  if (!item.signature.URI.isEmpty()) {
    // The signature has a generator of its own, so the indentation option must be handed over
    // before its text is built.
    item.signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
    item.signature.GerarXML();
    g.wTexto(item.signature.Gerador.ArquivoFormatoXML);
  }
  g.wGrupo(QEvento("/eventoMDFe"));
  return g.ListaDeAlertas.isEmpty();
}

bool TEventoMDFe::LerXML(const QString& CaminhoArquivo) {
  return LerXMLFromString(LerArquivoXMLMDFe(CaminhoArquivo));
}

bool TEventoMDFe::LerXMLFromString(const QString& AXML) {
  TRetEventoMDFe ret;
  ret.Leitor.Arquivo = AXML;
  const bool resultado = ret.LerXml();
  // The entry is appended whatever the reader returned, so it is in the list even when the result
  // is false.
  TInfEventoCollectionItem& item = Evento.New();
  TInfEvento& e = item.InfEvento;
  const TInfEvento& lido = ret.InfEvento;
  e.Id = lido.Id;
  // The getter may already have derived the code from the key. A code stored this way no longer
  // follows a later change of chMDFe.
  e.SetcOrgao(lido.cOrgao());
  e.tpAmb = lido.tpAmb;
  e.CNPJCPF = lido.CNPJCPF;
  e.chMDFe = lido.chMDFe;
  e.dhEvento = lido.dhEvento;
  e.tpEvento = lido.tpEvento;
  e.nSeqEvento = lido.nSeqEvento;
  e.versaoEvento = lido.versaoEvento;
  TDetEvento& d = e.detEvento;
  const TDetEvento& ld = lido.detEvento;
  // The fields are copied one at a time because the infDoc list cannot be copied, which rules out
  // assigning TDetEvento as a whole.
  d.descEvento = ld.descEvento;
  d.nProt = ld.nProt;
  d.dtEnc = ld.dtEnc;
  d.cUF = ld.cUF;
  d.cMun = ld.cMun;
  d.xJust = ld.xJust;
  d.xNome = ld.xNome;
  d.CPF = ld.CPF;
  d.cMunCarrega = ld.cMunCarrega;
  d.xMunCarrega = ld.xMunCarrega;
  for (int i = 0; i < ld.infDoc.Count(); ++i) {
    TInfDocCollectionItem& doc = d.infDoc.New();
    doc = ld.infDoc[i];
  }
  item.signature.URI = ret.signature.URI;
  item.signature.DigestValue = ret.signature.DigestValue;
  item.signature.SignatureValue = ret.signature.SignatureValue;
  item.signature.X509Certificate = ret.signature.X509Certificate;
  if (ret.retEvento.Count() > 0) {
    // Assigning the answer overwrites the whole struct, so the entry's file name is saved first
    // and put back. Only the first answer is taken.
    const QString nome = item.RetInfEvento.NomeArquivo;
    item.RetInfEvento = ret.retEvento[0].RetInfEvento;
    item.RetInfEvento.NomeArquivo = nome;
  }
  return resultado;
}

bool TEventoMDFe::LerFromIni(const QString& AIniString) {
  // The old events go before anything is parsed, so a date that raises further down leaves the
  // list partly filled.
  Evento.Clear();
  TIniMemoria ini;
  // The argument may also be the path of an INI file instead of its text.
  CarregarIni(TextoParaAnsi(AIniString), ini);
  idLote = ini.LerInteiro(QEvento("EVENTO"), QEvento("idLote"), 0);

  // The documents are shared by every event of the text.
  std::vector<TInfDocCollectionItem> documentos;
  // Sections are numbered from infDoc0001 without gaps: the first one with no key, or with FIM as
  // key, ends the list.
  for (int j = 1;; ++j) {
    const QString secao = QStringLiteral("infDoc") + IntToStrComZeros(j, 4);
    const QString chave = ini.LerTexto(secao, QEvento("chNFe"));
    if (chave.isEmpty() || chave == QLatin1String("FIM")) break;
    // The braces follow the member order of TInfDocCollectionItem; swapping its two strings would
    // still compile and mix up name and key.
    documentos.push_back({ini.LerInteiro(secao, QEvento("cMunDescarga"), 0), ini.LerTexto(secao, QEvento("xMunDescarga")), chave});
  }

  for (int i = 1;; ++i) {
    const QString secao = QStringLiteral("EVENTO") + IntToStrComZeros(i, 3);
    const QString chave = ini.LerTexto(secao, QEvento("chMDFe"));
    if (!ini.ValorExiste(secao, QEvento("chMDFe")) || chave.isEmpty() || chave == QLatin1String("FIM")) break;
    // The entry is created after the stop test, so a closing FIM section adds no event.
    TInfEvento& e = Evento.New().InfEvento;
    bool ok = false;
    e.chMDFe = chave;
    e.SetcOrgao(ini.LerInteiro(secao, QEvento("cOrgao"), 0));
    e.CNPJCPF = ini.LerTexto(secao, QEvento("CNPJCPF"));
    e.dhEvento = TextoParaDataHora(ini.LerTexto(secao, QEvento("dhEvento")));
    e.tpEvento = StrToTpEventoMDFe(ok, ini.LerTexto(secao, QEvento("tpEvento")));
    // A missing sequence counts as 1, unlike the other numbers, which default to 0.
    e.nSeqEvento = ini.LerInteiro(secao, QEvento("nSeqEvento"), 1);
    TDetEvento& d = e.detEvento;
    d.xJust = ini.LerTexto(secao, QEvento("xJust"));
    d.nProt = ini.LerTexto(secao, QEvento("nProt"));
    d.dtEnc = TextoParaDataHora(ini.LerTexto(secao, QEvento("dtEnc"))).date();
    d.cUF = ini.LerInteiro(secao, QEvento("cUF"), 0);
    d.cMun = ini.LerInteiro(secao, QEvento("cMun"), 0);
    d.xNome = ini.LerTexto(secao, QEvento("xNome"));
    d.CPF = ini.LerTexto(secao, QEvento("CPF"));
    d.cMunCarrega = ini.LerInteiro(secao, QEvento("cMunCarrega"), 0);
    d.xMunCarrega = ini.LerTexto(secao, QEvento("xMunCarrega"));
    for (const TInfDocCollectionItem& doc : documentos) d.infDoc.New() = doc;
  }
  return true;
}

QString TEventoMDFe::ObterNomeArquivo(TpcnTpEvento tpEvento) const {
  // The key is that of the first entry, but the suffix follows the argument, whatever type that
  // entry has. An empty list gives the bare suffix.
  const QString chave = Evento.Count() > 0 ? Evento[0].InfEvento.chMDFe : QString();
  switch (tpEvento) {
    case teCancelamento: return chave + QStringLiteral("-can-eve.xml");
    case teEncerramento: return chave + QStringLiteral("-ped-eve.xml");
    case teInclusaoCondutor:
    case teInclusaoDFe: return chave + QStringLiteral("-inc-eve.xml");
    default: throw EventoException(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
  }
}
