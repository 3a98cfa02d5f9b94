// VOZaNFeNotasFiscais: the NF-e document object and the batch.
#include "dfe/nfe/VOZaNFeNotasFiscais.h"

#include "dfe/VOZaDFeUtil.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace {

// Holds invoices in memory and takes them through generation, signing, validation, saving, mailing
// and printing, singly or as a batch. Each NotaFiscal keeps a model, which its writer and reader
// share, and two texts: the current XML and the signed one, emptied when a new text arrives whose
// signature does not verify. Assinar checks the certificate, writes the XML from the model, signs
// it and, for model 65, writes it again with the QR code. TNotasFiscais owns the notes, repeats
// these steps over them and splits incoming text into one note per document.
const QString kAtributoNamespaceNFe = QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// The file name with its extension (the text from the last dot of the name
// on) replaced by ".txt", or ".txt" appended when it has none.
QString ComExtensaoTXT(const QString& Arquivo) {
  // A dot in a folder name must not count as an extension. In "C:/v4.00/nota" the last dot is at 5
  // and the last slash at 8, so ".txt" is appended; "notas/35.xml" becomes "notas/35.txt".
  const qsizetype barra = std::max(Arquivo.lastIndexOf(QLatin1Char('/')), Arquivo.lastIndexOf(QLatin1Char('\\')));
  const qsizetype ponto = Arquivo.lastIndexOf(QLatin1Char('.'));
  return (ponto > barra ? Arquivo.left(ponto) : Arquivo) + QStringLiteral(".txt");
}

}  // namespace

// ---- NotaFiscal ----

NotaFiscal::NotaFiscal(TNotasFiscais& Collection) : fNotas(Collection), fNFeW(fNFe), fNFeR(fNFe) {
  // Writer and reader are bound to the same fNFe, so what LerXML reads is what Gerar writes later.
  // The values below are starting points taken from the configuration, and loading or the caller
  // may replace them.
  TConfiguracoesNFe& c = Configuracoes();
  fNFe.Ide.modelo = c.Geral().ModeloDF == moNFCe ? 65 : 55;
  fNFe.infNFe.SetVersao(VersaoDFToDbl(c.Geral().VersaoDF));
  fNFe.Ide.tpNF = tnSaida;
  fNFe.Ide.indPag = ipVista;
  fNFe.Ide.verProc = QStringLiteral("VOZaNFe");
  fNFe.Ide.tpAmb = c.WebServices().Ambiente;
  fNFe.Ide.tpEmis = c.Geral().FormaEmissao;
  // Without a linked DANFE component the print type keeps the model's own default.
  if (TVOZaNFeDANFE* d = Componente().DANFE()) fNFe.Ide.tpImp = d->TipoDANFE;
  fNFe.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
  fNFe.Emit.EnderEmit.cPais = 1058;
  fNFe.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
  fNFe.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
  fNFe.Dest.EnderDest.cPais = 1058;
}

TVOZaNFe& NotaFiscal::Componente() const { return fNotas.VOZaNFe(); }
TConfiguracoesNFe& NotaFiscal::Configuracoes() const { return fNotas.Configuracoes(); }

// Empty until the model has an ID. File names are built from it, so it has to exist before a name
// is worked out.
QString NotaFiscal::NumID() const { return SomenteNumeros(fNFe.infNFe.ID); }

void NotaFiscal::SetXMLOriginal(const QString& AValue) {
  fXMLOriginal = ComDeclaracaoUTF8(AValue);
  // Has to come before the check below: TextoSoDaNFe prefers the signed text, so an old one left
  // here would be verified in place of the new.
  fXMLAssinado.clear();
  if (!XmlEstaAssinado(fXMLOriginal)) return;
  // A text that merely carries a signature block counts as signed only when it verifies.
  QString msg;
  try {
    if (Componente().SSL().VerificarAssinatura(TextoSoDaNFe(), msg, QStringLiteral("infNFe")))
      fXMLAssinado = fXMLOriginal;
  } catch (const std::exception&) {
    // No verifier at hand (no signing library configured): not counted as signed.
  }
}

// Takes the text with the authority's processing added. If its NFe element is character for
// character the one already signed, the signed state carries over without a new verification;
// otherwise the text is treated as newly arrived.
void NotaFiscal::SetXMLProcessado(const QString& AValue) {
  // Returns a view into the given text, not a copy. Both texts must therefore stay unchanged until
  // the comparison is done, and a temporary must not be passed in.
  auto elementoNFe = [](const QString& t) {
    const qsizetype i = t.indexOf(QLatin1String("<NFe xmlns"));
    const qsizetype f = i < 0 ? -1 : t.indexOf(QLatin1String("</NFe>"), i);
    return f < 0 ? QStringView() : QStringView(t).mid(i, f - i);
  };
  const QStringView assinado = elementoNFe(fXMLAssinado);
  if (assinado.isEmpty() || assinado != elementoNFe(AValue)) {
    SetXMLOriginal(AValue);
    return;
  }
  fXMLOriginal = ComDeclaracaoUTF8(AValue);
  fXMLAssinado = fXMLOriginal;
}

// Signs on demand, so a plain read can raise certificate errors and write a file, as Assinar does.
QString NotaFiscal::XMLAssinado() {
  if (fXMLAssinado.isEmpty()) Assinar();
  return fXMLAssinado;
}

QString NotaFiscal::GerarXML() {
  Gerar(false);
  return fXMLOriginal;
}

// This pass also rebuilds the XML and replaces the current text with it, just as GerarXML does.
QString NotaFiscal::GerarTXT() {
  Gerar(true);
  return fNFeW.Gerador.ArquivoFormatoTXT;
}

// The TXT pass leaves the CSRT as it was; both passes take the configured
// time zone, so that the TXT's date-times carry the offset the XML carries.
void NotaFiscal::Gerar(bool ComTXT) {
  // Remembered because writing may give the note another ID, and the file name has to follow it.
  const QString idAntes = fNFe.infNFe.ID;
  TConfiguracoesNFe& c = Configuracoes();
  pcnGerador::TGeradorOpcoes& g = fNFeW.Gerador.Opcoes;
  g.FormatoAlerta = c.Geral().FormatoAlerta();
  g.RetirarAcentos = c.Geral().RetirarAcentos;
  g.RetirarEspacos = c.Geral().RetirarEspacos;
  g.IdentarXML = c.Geral().IdentarXML;
  pcnNFeW::TGeradorOpcoes& o = fNFeW.Opcoes;
  o.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
  o.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
  o.CamposFatObrigatorios = c.Geral().CamposFatObrigatorios;
  o.ForcarGerarTagRejeicao938 = c.Geral().ForcarGerarTagRejeicao938;
  o.GerarTXTSimultaneamente = ComTXT;
  // This object is shared by the whole process, so the last note generated decides the time zone
  // in force.
  ObterTimeZoneConf().Assign(c.WebServices().TimeZoneConf);
  if (!ComTXT) {
    fNFeW.IdCSRT = c.RespTec().IdCSRT;
    fNFeW.CSRT = c.RespTec().CSRT;
  }

  fNFeW.GerarXml();
  // Goes through the setter so that the signed state is judged again: a note changed after signing
  // stops counting as signed.
  SetXMLOriginal(fNFeW.Gerador.ArquivoFormatoXML);
  // The folder is kept and only the name changes: "/notas/1-nfe.xml" becomes "/notas/", the new ID
  // digits and "-nfe.xml".
  if (!NomeArq.isEmpty() && fNFe.infNFe.ID != idAntes)
    NomeArq = CalcularNomeArquivoCompleto(QString(), QFileInfo(NomeArq).path());
  // Alerts are collected here and not raised; Validar puts them in its error text.
  fAlertas = fNFeW.Gerador.ListaDeAlertas.join(kCRLF);
}

// An issuer with 11 digits is a person, whose whole CPF must match the certificate's. A
// certificate number of another length is not compared in this second check.
void NotaFiscal::ConferirCertificadoDoEmitente() {
  TDFeSSL& ssl = Componente().SSL();
  const QString documento = SomenteNumeros(fNFe.Emit.CNPJCPF);
  ssl.ValidarCNPJCertificado(documento);
  if (documento.size() == 11) {
    const QString certificado = SomenteNumeros(ssl.CertCNPJ());
    if (certificado.size() == 11 && certificado != documento)
      throw EVOZaNFeException(QStringLiteral("O CPF do Documento é diferente do CPF do Certificado Digital"));
  }
}

// Copies the signature block into the model. The second writing for model 65 takes it from there,
// and the QR code needs the DigestValue.
void NotaFiscal::LerAssinatura() {
  TLeitor l;
  l.Arquivo = fXMLAssinado;
  l.Grupo = fXMLAssinado;
  fNFe.signature.URI = l.rAtributo(QStringLiteral("Reference URI=")).toString();
  fNFe.signature.DigestValue = l.rCampo(tcStr, QStringLiteral("DigestValue")).toString();
  fNFe.signature.SignatureValue = l.rCampo(tcStr, QStringLiteral("SignatureValue")).toString();
  fNFe.signature.X509Certificate = l.rCampo(tcStr, QStringLiteral("X509Certificate")).toString();
}

void NotaFiscal::Assinar() {
  TDFeSSL& ssl = Componente().SSL();
  QString assinado;
  try {
    // Runs before generation, so a refused certificate leaves the current text untouched.
    ConferirCertificadoDoEmitente();  // with or without an AntesDeAssinar handler
    const QString gerado = ComDeclaracaoUTF8(GerarXML());
    assinado = ssl.Assinar(gerado, QStringLiteral("NFe"), QStringLiteral("infNFe"));
  } catch (const std::exception& e) {
    // A certificate kept sealed that this station could not open says so.
    QStringList avisos;
    // Gathers the notices about the two stored secrets. When there is none, the original exception
    // goes on unchanged; otherwise the notices are put before its message.
    for (const char* chave : {"DadosPFX", "Senha"}) {
      const QString aviso = Configuracoes().AvisoSegredo(QStringLiteral("DFe"), QLatin1String(chave));
      if (!aviso.isEmpty()) avisos << aviso;
    }
    if (avisos.isEmpty()) throw;
    throw EVOZaNFeException(QStringLiteral("A nota %1 não pôde ser assinada: ").arg(fNFe.Ide.nNF) +
                            avisos.join(kCRLF) + kCRLF + MensagemDe(e));
  }
  // The result is verified here only when a handler is set. A mismatch raises before the signature
  // is copied to the model and before any file is written.
  if (ssl.AntesDeAssinar) {
    QString msg;
    fXMLOriginal = assinado;
    if (!ssl.VerificarAssinatura(TextoSoDaNFe(), msg, QStringLiteral("infNFe")))
      throw EVOZaNFeException(QStringLiteral("A assinatura do XML da nota ") + QString::number(fNFe.Ide.nNF) +
                              QStringLiteral(" não confere: ") + msg);
  }
  fXMLAssinado = ComDeclaracaoUTF8(assinado);
  fXMLOriginal = fXMLAssinado;
  // Reads fXMLAssinado, so it must follow the assignments above and come before the QR code below.
  LerAssinatura();

  // The QR code includes the digest and so can only be made after signing. It goes into
  // infNFeSupl, outside the signed infNFe element, which is why adding it does not break the
  // signature.
  if (fNFe.Ide.modelo == 65) {
    TVOZaNFe& nfe = Componente();
    const double versao = fNFe.infNFe.Versao();
    // A foreign identifier wins over the CNPJ or CPF; with neither, the QR code gets an empty
    // recipient.
    const QString destinatario =
        (fNFe.Dest.idEstrangeiro.isEmpty() ? fNFe.Dest.CNPJCPF : fNFe.Dest.idEstrangeiro).trimmed();
    fNFe.infNFeSupl.qrCode = nfe.GetURLQRCode(fNFe.Ide.cUF, fNFe.Ide.tpAmb, NumID(), destinatario, fNFe.Ide.dEmi,
                                              fNFe.Total.ICMSTot.vNF, fNFe.Total.ICMSTot.vICMS,
                                              fNFe.signature.DigestValue, versao);
    if (versao >= 4) fNFe.infNFeSupl.urlChave = nfe.GetURLConsultaNFCe(fNFe.Ide.cUF, fNFe.Ide.tpAmb, versao);
    // Written again with the signature block taken from the model: not signed again.
    GerarXML();
    // GerarXML empties the signed text on its way through SetXMLOriginal, so it is set again here.
    fXMLAssinado = fXMLOriginal;
  }

  TConfiguracoesNFe& c = Configuracoes();
  // Nothing is written at this stage when only processed notes are to be saved. A note loaded from
  // a file already has a path in NomeArq, so its signed text goes to that folder and not to the
  // configured one.
  if (c.Arquivos().Salvar && !c.Arquivos().SalvarApenasNFeProcessadas) {
    const QString nome = NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq;
    Componente().Gravar(nome, fXMLAssinado);
  }
}

// Cuts the NFe element out of any wrapper, such as the processed form with its protocol, and puts
// the XML declaration back in front, since schema and signature checks expect that element alone.
// Without an opening tag the whole text is returned. Without a closing tag everything to the end
// is taken and the tag is added.
QString NotaFiscal::TextoSoDaNFe() const {
  const QString texto = fXMLAssinado.isEmpty() ? fXMLOriginal : fXMLAssinado;
  const QString abre = QStringLiteral("<NFe xmlns");
  const qsizetype i = texto.indexOf(abre);
  if (i < 0) return texto;
  const qsizetype f = texto.indexOf(QStringLiteral("</NFe>"), i);
  const QString corpo = texto.mid(i + abre.size(), f < 0 ? -1 : f - i - abre.size());
  return ObterDeclaracaoXML(texto) + abre + corpo + QStringLiteral("</NFe>");
}

void NotaFiscal::Validar() {
  TVOZaNFe& nfe = Componente();
  bool ok = false;
  const TpcnVersaoDF versao = DblToVersaoDF(ok, fNFe.infNFe.Versao());
  const TpcnModeloDF modelo = fNFe.Ide.modelo == 65 ? moNFCe : moNFe;
  // The schema depends on the service the note would be sent to, which follows from version, model
  // and state.
  const TLayOut servico = TVOZaNFe::EhAutorizacao(versao, modelo, fNFe.Ide.cUF) ? LayNfeAutorizacao : LayNfeRecepcao;
  QString msg;
  if (nfe.SSL().Validar(TextoSoDaNFe(), nfe.GerarNomeArqSchema(servico, fNFe.infNFe.Versao()), msg)) return;
  // Both texts are stored whatever the configuration says; ExibirErroSchema only decides which one
  // is raised. The short text has the alerts, the complete one adds the schema message.
  fErroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") + QString::number(fNFe.Ide.nNF) + kCRLF +
                   fAlertas;
  fErroValidacaoCompleto = fErroValidacao + kCRLF + msg;
  throw EVOZaNFeException(Configuracoes().Geral().ExibirErroSchema ? fErroValidacaoCompleto : fErroValidacao);
}

// Reports through its result and does not raise for a mismatch. The reason goes to the same field
// Validar uses, and a success leaves that field as it was.
bool NotaFiscal::VerificarAssinatura() {
  QString msg;
  const bool ok = Componente().SSL().VerificarAssinatura(TextoSoDaNFe(), msg, QStringLiteral("infNFe"));
  if (!ok)
    fErroValidacao =
        QStringLiteral("Falha na validação da assinatura da nota: ") + QString::number(fNFe.Ide.nNF) + kCRLF + msg;
  return ok;
}

bool NotaFiscal::LerXML(const QString& AXML) {
  SetXMLOriginal(AXML);
  QString texto = AXML;
  // The namespace is removed only from the copy the reader gets. The stored text keeps it, because
  // the signature covers it.
  texto.remove(kAtributoNamespaceNFe);
  fNFeR.Leitor.Arquivo = texto;
  fNFeR.LerXml();
  return true;
}

// A name that contains a slash of either kind is complete and PathArquivo is ignored. An empty
// name becomes the ID digits plus "-nfe.xml", and without an ID there is no name to give, so it
// raises. An empty path means the configured folder.
QString NotaFiscal::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo) {
  if (NomeArquivo.isEmpty()) {
    if (NumID().isEmpty()) throw EVOZaNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    NomeArquivo = NumID() + QStringLiteral("-nfe.xml");
  }
  if (NomeArquivo.contains(QLatin1Char('/')) || NomeArquivo.contains(QLatin1Char('\\'))) return NomeArquivo;
  if (PathArquivo.isEmpty()) {
    TArquivosConfNFe& a = Configuracoes().Arquivos();
    // The folder can depend on a date: the issue date when EmissaoPathNFe is on, otherwise the day
    // of saving.
    const QDateTime data = a.EmissaoPathNFe ? fNFe.Ide.dEmi : QDateTime::currentDateTime();
    PathArquivo = a.GetPathNFe(data, fNFe.Emit.CNPJCPF, fNFe.Ide.modelo);
  }
  return PastaComBarra(PathArquivo.trimmed()) + NomeArquivo;
}

bool NotaFiscal::GravarXML(const QString& NomeArquivo, const QString& PathArquivo) {
  // An existing text is saved as it stands; changes made to the model since then need a GerarXML
  // first. Generation comes before the name because the name may need the ID.
  if (fXMLOriginal.isEmpty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
  return Componente().Gravar(NomeArq, fXMLOriginal);
}

bool NotaFiscal::GravarTXT(const QString& NomeArquivo, const QString& PathArquivo) {
  // The name is worked out before the TXT is generated, so the note must already have an ID or be
  // given a name. NomeArq keeps the XML name; only the written file ends in ".txt".
  NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
  const QString txt = GerarTXT();
  // A field holding the separator left no TXT text (see Alertas): no file.
  if (txt.isEmpty()) return false;
  return Componente().GravarTexto(ComExtensaoTXT(NomeArq), txt);
}

bool NotaFiscal::GravarStream(QIODevice& AStream) {
  if (fXMLOriginal.isEmpty()) GerarXML();
  // A buffer with a longer old content would keep its tail after the new text, so it is emptied
  // first. Other devices are only rewound.
  if (auto* b = qobject_cast<QBuffer*>(&AStream)) b->buffer().clear();
  AStream.seek(0);
  AStream.write(fXMLOriginal.toUtf8());
  return true;
}

void NotaFiscal::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                             bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                             const QStringList& sReplyTo) {
  TVOZaNFe& nfe = Componente();
  // Checked first, so that no PDF is made when there is nothing to send it with.
  if (!nfe.MAIL()) throw EVOZaNFeException(QStringLiteral("Componente VOZaMail não associado"));
  QStringList anexos = Anexos;
  QBuffer xml;
  xml.open(QIODevice::ReadWrite);
  GravarStream(xml);
  // Writing left the position at the end; the mail has to read from the start.
  xml.seek(0);
  if (EnviaPDF) {
    if (TVOZaNFeDANFE* d = nfe.DANFE()) {
      d->ImprimirDANFEPDF(&fNFe);
      // The attachment is found by name, so this must match the folder and name under which the
      // PDF was just made. With no DANFE component the mail goes without a PDF.
      anexos << PastaComBarra(d->PathPDF()) + NumID() + QStringLiteral("-nfe.pdf");
    }
  }
  // The buffer is a local object, so its pointer is good only for the duration of this call.
  nfe.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml, NumID() + QStringLiteral("-nfe.xml"), sReplyTo);
}

void NotaFiscal::ChecarDANFE() const {
  if (Componente().DANFE()) return;
  // The wording follows the configured model, not the model of this note.
  const QString modelo = Configuracoes().Geral().ModeloDF == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
  throw EVOZaNFeException(QStringLiteral("Componente DA") + modelo + QStringLiteral(" não associado."));
}

void NotaFiscal::Imprimir() {
  ChecarDANFE();
  Componente().DANFE()->ImprimirDANFE(&fNFe);
}

void NotaFiscal::ImprimirPDF() {
  ChecarDANFE();
  Componente().DANFE()->ImprimirDANFEPDF(&fNFe);
}

// ---- TNotasFiscais ----

TNotasFiscais::TNotasFiscais(TVOZaNFe* AOwner) : fVOZaNFe(*AOwner) {
  if (!AOwner) throw EVOZaNFeException(QStringLiteral("AOwner deve ser do tipo TVOZaNFe"));
}

// The batch holds pointers to the notes, so the returned reference stays valid while others are
// added or removed, until this note itself is deleted.
NotaFiscal& TNotasFiscais::Add() {
  fItens.push_back(std::make_unique<NotaFiscal>(*this));
  return *fItens.back();
}

NotaFiscal& TNotasFiscais::Insert(int Index) {
  // An index equal to Count is accepted and appends; Items refuses the same value.
  if (Index < 0 || Index > Count())
    throw EVOZaNFeException(QStringLiteral("Índice fora dos limites (%1) do lote de notas").arg(Index));
  auto it = fItens.insert(fItens.begin() + Index, std::make_unique<NotaFiscal>(*this));
  return **it;
}

NotaFiscal& TNotasFiscais::Items(int Index) {
  if (Index < 0 || Index >= Count())
    throw EVOZaNFeException(QStringLiteral("Índice fora dos limites (%1) do lote de notas").arg(Index));
  return *fItens[std::size_t(Index)];
}

void TNotasFiscais::Delete(int Index) {
  // Called only for its range check, which raises before anything is erased.
  Items(Index);
  fItens.erase(fItens.begin() + Index);
}

void TNotasFiscais::GerarNFe() {
  for (auto& n : fItens) n->GerarXML();
}
void TNotasFiscais::Assinar() {
  // An exception from one note ends the loop: the notes before it are signed and those after it
  // are untouched. Generation and validation behave alike.
  for (auto& n : fItens) n->Assinar();
}
void TNotasFiscais::Validar() {
  for (auto& n : fItens) n->Validar();
}

// Goes through all the notes and gathers every error instead of stopping at the first. An empty
// batch counts as a failure here, whereas ValidarRegrasdeNegocios returns true for one.
bool TNotasFiscais::VerificarAssinatura(QString& Erros) {
  Erros.clear();
  if (fItens.empty()) {
    Erros = QStringLiteral("Nenhuma ") + ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF) +
            QStringLiteral(" carregada");
    return false;
  }
  bool ok = true;
  for (auto& n : fItens)
    if (!n->VerificarAssinatura()) {
      Erros += n->ErroValidacao() + kCRLF;
      ok = false;
    }
  return ok;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(QString& Erros) {
  Erros.clear();
  bool ok = true;
  for (auto& n : fItens)
    if (!n->ValidarRegrasdeNegocios()) {
      Erros += n->ErroRegrasdeNegocios() + kCRLF;
      ok = false;
    }
  return ok;
}

bool TNotasFiscais::LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe) {
  QByteArray bytes;
  try {
    bytes = LerArquivoExterno(CaminhoArquivo);
  } catch (const EVOZaArquivoException& e) {
    // Callers see the component's own exception type, with the message unchanged.
    throw EVOZaNFeException(e.Message());
  }
  // Only the notes added by this call get the path. With 2 notes present and 3 in the file, those
  // at 2, 3 and 4 receive it.
  const int antes = Count();
  const bool ok = LoadFromString(DecodificarArquivoXML(bytes), AGerarNFe);
  if (ok)
    for (int i = antes; i < Count(); ++i) fItens[std::size_t(i)]->NomeArq = CaminhoArquivo;
  return ok;
}

bool TNotasFiscais::LoadFromStream(QIODevice& AStream, bool AGerarNFe) {
  QByteArray bytes;
  try {
    bytes = LerStreamExterno(AStream);
  } catch (const EVOZaArquivoException& e) {
    throw EVOZaNFeException(e.Message());
  }
  return LoadFromString(DecodificarArquivoXML(bytes), AGerarNFe);
}

bool TNotasFiscais::LoadFromString(const QString& AXMLString, bool AGerarNFe) {
  // The text is Unicode already: only its declaration goes.
  for (const QString& peca : SepararDocumentosXML(AXMLString, QStringLiteral("<NFe"), QStringLiteral("</NFe>"),
                                                  {QStringLiteral("</nfeProc>"), QStringLiteral("</procNFe>")})) {
    NotaFiscal& n = Add();
    n.LerXML(peca);
    // Generating replaces the text just read with one written from the model, so a caller who
    // needs the original text passes false.
    if (AGerarNFe) n.GerarXML();
  }
  // Speaks of the whole batch, including notes loaded by earlier calls.
  return Count() > 0;
}

bool TNotasFiscais::GravarXML(const QString& APathNomeArquivo) {
  const QFileInfo fi(APathNomeArquivo);
  const QString nome = APathNomeArquivo.isEmpty() ? QString() : fi.fileName();
  // For a bare name QFileInfo would give "." as the folder and the file would land in the current
  // directory. An empty folder lets the note choose the configured one. A path such as "saida/"
  // gives a folder without a name, so each note uses its own.
  const QString pasta = APathNomeArquivo.isEmpty() || !APathNomeArquivo.contains(QLatin1Char('/')) ? QString()
                                                                                                    : fi.path();
  if (!nome.isEmpty() && Count() > 1)
    throw EVOZaNFeException(QStringLiteral("O lote tem %1 notas: informe só a pasta para gravar cada nota com o "
                                           "seu nome, um único nome de arquivo gravaria uma nota sobre a outra.")
                                .arg(Count()));
  // Stops at the first note that cannot be written; the files already written stay.
  for (auto& n : fItens)
    if (!n->GravarXML(nome, pasta)) return false;
  return true;
}

bool TNotasFiscais::GravarTXT(const QString& APathNomeArquivo) {
  QStringList linhas;
  // All texts are generated before the file is touched, so one refused note leaves an existing
  // file as it was.
  for (auto& n : fItens) linhas.append(n->GerarTXT());
  // An empty batch, or a note whose TXT was refused (see its Alertas): no file.
  if (linhas.isEmpty() || linhas.contains(QString())) return false;
  // Added after the check above, which relies on the list being empty for an empty batch. For
  // three notes the first line is "NOTA FISCAL|3".
  linhas.prepend(QStringLiteral("NOTA FISCAL|") + QString::number(Count()));
  const QString padrao = PastaComBarra(Configuracoes().Arquivos().PathSalvar().trimmed()) + QStringLiteral("NFe.TXT");
  const QString destino = APathNomeArquivo.isEmpty() ? padrao : APathNomeArquivo;
  // The default folder may not exist yet on a new installation.
  const QString pasta = QFileInfo(destino).path();
  if (!QDir(pasta).exists() && !QDir().mkpath(pasta))
    throw EVOZaNFeException(QStringLiteral("Não foi possível criar a pasta \"%1\" para gravar o arquivo TXT das "
                                           "notas. Verifique a pasta configurada e as permissões.")
                                .arg(QDir::toNativeSeparators(pasta)));
  // The file is written in ANSI, not UTF-8, and ends with a line break.
  GravarArquivoInteiro(destino, TextoParaAnsi(linhas.join(kCRLF) + kCRLF));
  return true;
}

// Returns a reference, so the print methods below need no null check of their own.
TVOZaNFeDANFE& TNotasFiscais::VerificarDANFE() const {
  TVOZaNFeDANFE* d = fVOZaNFe.DANFE();
  if (!d) throw EVOZaNFeException(QStringLiteral("Componente DANFE não associado."));
  return *d;
}

// No single note is named here: nullptr goes where NotaFiscal::Imprimir passes its own model.
void TNotasFiscais::Imprimir() { VerificarDANFE().ImprimirDANFE(nullptr); }
void TNotasFiscais::ImprimirCancelado() { VerificarDANFE().ImprimirDANFECancelado(nullptr); }
void TNotasFiscais::ImprimirResumido() { VerificarDANFE().ImprimirDANFEResumido(nullptr); }
void TNotasFiscais::ImprimirPDF() { VerificarDANFE().ImprimirDANFEPDF(nullptr); }
void TNotasFiscais::ImprimirResumidoPDF() { VerificarDANFE().ImprimirDANFEResumidoPDF(nullptr); }
