// VOZaMDFeManifestos: the MDF-e document object and the batch.
#include "dfe/mdfe/VOZaMDFeManifestos.h"

#include "dfe/VOZaDFeUtil.h"
#include "dfe/pcnLeitor.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>

namespace {

// Generates, signs, validates, loads, saves and prints manifests, one by one or as an ordered
// batch. A Manifesto hands the same model to its writer and its reader, so loading fills the data
// that generating later writes out. Loaded and generated texts go through SetXMLOriginal, which
// decides whether a signed copy is held; validation, signature checks and signing then work from
// the two stored strings. A change to the model reaches those strings only through GerarXML or
// Assinar. The batch runs the same operations over its items in order, and its loaders append to
// what it already holds.
const QString kDeclaracaoModalMDFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");

// The content between "<Nome>" and "</Nome>", trimmed.
QString ConteudoDoGrupoMDFe(const QString& Texto, const QString& Nome) {
  // Only a tag without attributes matches; otherwise the result is empty.
  const QString abre = QLatin1Char('<') + Nome + QLatin1Char('>');
  const qsizetype i = Texto.indexOf(abre);
  if (i < 0) return QString();
  const qsizetype inicio = i + abre.size();
  const qsizetype fim = Texto.indexOf(QStringLiteral("</") + Nome + QLatin1Char('>'), inicio);
  // With no closing tag the length is -1, which makes mid take everything to the end of the text.
  return Texto.mid(inicio, fim < 0 ? -1 : fim - inicio).trimmed();
}

// An empty name means the schema is none of the four modals; Validar turns that into a failure.
QString NomeDoModal(TSchemaMDFe Modal) {
  switch (Modal) {
    case schmdfeModalRodoviario: return QStringLiteral("rodo");
    case schmdfeModalAereo: return QStringLiteral("aereo");
    case schmdfeModalAquaviario: return QStringLiteral("aquav");
    case schmdfeModalFerroviario: return QStringLiteral("ferrov");
    default: return QString();
  }
}

}  // namespace

// ---- Manifesto ----

Manifesto::Manifesto(TManifestos& Collection) : fManifestos(Collection), fMDFeW(fMDFe), fMDFeR(fMDFe) {
  // The header declares fMDFe before fMDFeW and fMDFeR, so the model exists when they receive it.
  // Keep that order.
  PrepararMDFe(fMDFe, Configuracoes());
}

TVOZaMDFe& Manifesto::Componente() const { return fManifestos.VOZaMDFe(); }
TConfiguracoesMDFe& Manifesto::Configuracoes() const { return fManifestos.Configuracoes(); }

QString Manifesto::NumID() const { return SomenteNumeros(fMDFe.infMDFe.Id).trimmed(); }

// An unsigned text empties fXMLAssinado, so the next XMLAssinado or VerificarAssinatura signs
// again instead of using the signature of an older text. The model is not touched; LerXML does
// that.
void Manifesto::SetXMLOriginal(const QString& AValue) {
  fXMLOriginal = ComDeclaracaoUTF8(AValue);
  if (XmlEstaAssinado(fXMLOriginal))
    fXMLAssinado = fXMLOriginal;
  else
    fXMLAssinado.clear();
}

QString Manifesto::XMLAssinado() {
  // This brings all the effects of Assinar: both texts are replaced, the model's signature and QR
  // code change, and a file may be saved.
  if (fXMLAssinado.isEmpty()) Assinar();
  return fXMLAssinado;
}

QString Manifesto::GerarXML() {
  const QString idAntes = fMDFe.infMDFe.Id;
  ConfigurarEscritor(fMDFeW, Configuracoes());
  fMDFeW.GerarXml();
  SetXMLOriginal(fMDFeW.Gerador.ArquivoFormatoXML);
  if (!NomeArq.isEmpty() && fMDFe.infMDFe.Id != idAntes)
    NomeArq = CalcularNomeArquivoCompleto(QString(), QFileInfo(NomeArq).path());
  // Replaces the alerts of the previous run; Validar adds them to its failure message.
  fAlertas = fMDFeW.Gerador.ListaDeAlertas.join(kCRLF);
  return fXMLOriginal;
}

void Manifesto::LerAssinatura() {
  TLeitor l;
  l.Arquivo = fXMLAssinado;
  l.Grupo = fXMLAssinado;
  fMDFe.signature.LerValores(l);
}

void Manifesto::Assinar() {
  TVOZaMDFe& mdfe = Componente();
  TDFeSSL& ssl = mdfe.SSL();
  // Runs before anything is changed, so an exception here leaves the texts and the model as they
  // were.
  if (!ssl.AntesDeAssinar) ssl.ValidarCNPJCertificado(SomenteNumeros(fMDFe.Emit.CNPJCPF));
  // The signature values a model may already hold are not written into the
  // text that is signed: infMDFe is signed afresh.
  const TpcnTagAssinatura antes = fMDFeW.Opcoes.GerarTagAssinatura;
  fMDFeW.Opcoes.GerarTagAssinatura = taNunca;
  // The QR-code group of an earlier signing is made again below.
  fMDFe.infMDFeSupl.qrCodMDFe.clear();
  QString gerado;
  // The option belongs to the writer and outlives this call, so it is restored on both paths;
  // otherwise later GerarXML calls would still run with taNunca.
  try {
    gerado = ComDeclaracaoUTF8(GerarXML());
  } catch (...) {
    fMDFeW.Opcoes.GerarTagAssinatura = antes;
    throw;
  }
  fMDFeW.Opcoes.GerarTagAssinatura = antes;
  // GerarXML has already stored the new text, so if signing throws, the text from before the call
  // is gone.
  const QString assinado = ssl.Assinar(gerado, QStringLiteral("MDFe"), QStringLiteral("infMDFe"));
  fXMLAssinado = ComDeclaracaoUTF8(assinado);
  fXMLOriginal = fXMLAssinado;
  // Must come before the GerarXML fallback below, which writes from the model and needs the new
  // signature values there.
  LerAssinatura();

  fMDFe.infMDFeSupl.qrCodMDFe = mdfe.GetURLQRCode(fMDFe.Ide.cUF, fMDFe.Ide.tpAmb, fMDFe.Ide.tpEmis,
                                                  fMDFe.infMDFe.Id, fMDFe.infMDFe.versao);
  // The QR-code group goes outside the signed element, just before the
  // signature: the text the writer gives for the model now, without writing
  // the whole document again.
  const qsizetype assinatura = fXMLAssinado.indexOf(QLatin1String("<Signature"));
  // Without a plain Signature tag there is no insertion point, so the whole document is written
  // again from the model, which now holds the QR code.
  if (assinatura < 0) {
    GerarXML();
  } else {
    // CDATA lets the address keep its ampersands unescaped.
    const QString supl = QStringLiteral("<infMDFeSupl><qrCodMDFe><![CDATA[") + fMDFe.infMDFeSupl.qrCodMDFe +
                         QStringLiteral("]]></qrCodMDFe></infMDFeSupl>");
    // Going through SetXMLOriginal gives both strings the final text, so the file saved below
    // includes the QR-code group.
    SetXMLOriginal(fXMLAssinado.left(assinatura) + supl + fXMLAssinado.mid(assinatura));
  }

  TArquivosConfMDFe& a = Configuracoes().Arquivos();
  if (a.Salvar && !a.SalvarApenasMDFeProcessados)
    mdfe.Gravar(NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq, fXMLAssinado);
}

QString Manifesto::TextoSoDoMDFe() const {
  const QString texto = fXMLAssinado.isEmpty() ? fXMLOriginal : fXMLAssinado;
  const QString abre = QStringLiteral("<MDFe xmlns");
  const qsizetype i = texto.indexOf(abre);
  // A text without that opening tag is returned whole.
  if (i < 0) return texto;
  const QString fecha = QStringLiteral("</MDFe>");
  const qsizetype f = texto.indexOf(fecha, i);
  // The length runs through the closing tag: with i = 10 and f = 50, 50 + 7 - 10 = 47 characters
  // are taken. This drops any wrapper around a processed manifest.
  return ObterDeclaracaoXML(texto) + texto.mid(i, f < 0 ? -1 : f + fecha.size() - i);
}

// Checks the signed text when there is one, else the unsigned one, and never signs. The modal goes
// first, and the first failure throws, so the manifest schema is then not tried.
void Manifesto::Validar() {
  TVOZaMDFe& mdfe = Componente();
  const QString texto = fXMLAssinado.isEmpty() ? fXMLOriginal : fXMLAssinado;
  const double versao = fMDFe.infMDFe.versao;
  // Always throws, so nothing after a call to it runs. Both messages are stored whichever one
  // ExibirErroSchema selects for the exception.
  auto falhar = [this](const QString& Inicio, const QString& Erro) {
    fErroValidacao = Inicio + QString::number(fMDFe.Ide.nMDF) + kCRLF + fAlertas;
    fErroValidacaoCompleto = fErroValidacao + kCRLF + Erro;
    throw EVOZaMDFeException(Configuracoes().Geral().ExibirErroSchema ? fErroValidacaoCompleto : fErroValidacao);
  };

  const QString modal = NomeDoModal(TVOZaMDFe::IdentificaSchemaModal(texto));
  // The modal is validated as a document of its own, so it needs its own declaration and the
  // namespace it inherited inside the manifest.
  const QString documentoModal = kDeclaracaoModalMDFe + QLatin1Char('<') + modal + QStringLiteral(" xmlns=\"") +
                                 mdfe.GetNameSpaceURI() + QStringLiteral("\">") + ConteudoDoGrupoMDFe(texto, modal) +
                                 QStringLiteral("</") + modal + QLatin1Char('>');
  QString erro;
  const QString arquivoModal = mdfe.GerarNomeArqSchemaModal(texto, versao);
  // Stops here so that an element without a name never reaches the schema check.
  if (modal.isEmpty()) {
    falhar(QStringLiteral("Falha na validação do Modal do Manifesto: "),
           QStringLiteral("O manifesto não tem o grupo do modal (rodo, aereo, aquav ou ferrov) em infModal."));
  }
  if (!mdfe.SSL().Validar(documentoModal, arquivoModal, erro))
    falhar(QStringLiteral("Falha na validação do Modal do Manifesto: "), erro);

  // Keeps text left by the modal check out of the second message.
  erro.clear();
  if (!mdfe.SSL().Validar(TextoSoDoMDFe(), mdfe.GerarNomeArqSchema(LayMDFeRecepcao, versao), erro))
    falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "), erro);
}

// Signs first when there is no signed text. A bad signature does not throw: it returns false and
// leaves the reason in fErroValidacao, which the batch collects.
bool Manifesto::VerificarAssinatura() {
  if (fXMLAssinado.isEmpty()) Assinar();
  QString msg;
  const bool ok = Componente().SSL().VerificarAssinatura(TextoSoDoMDFe(), msg, QStringLiteral("infMDFe"));
  if (!ok)
    fErroValidacao = QStringLiteral("Falha na validação da assinatura do Manifesto: ") +
                     QString::number(fMDFe.Ide.nMDF) + kCRLF + msg;
  return ok;
}

bool Manifesto::LerXML(const QString& AXML) {
  // The text is stored before parsing, so an exception from LerXml leaves the new text beside a
  // model that may be partly filled.
  SetXMLOriginal(AXML);
  fMDFeR.Leitor.Arquivo = AXML;
  fMDFeR.LerXml();
  return true;
}

QString Manifesto::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo) {
  if (NomeArquivo.isEmpty()) {
    if (NumID().isEmpty()) throw EVOZaMDFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    NomeArquivo = NumID() + QStringLiteral("-mdfe.xml");
  }
  // A name containing a slash or backslash counts as a full path, and PathArquivo is ignored.
  if (NomeArquivo.contains(QLatin1Char('/')) || NomeArquivo.contains(QLatin1Char('\\'))) return NomeArquivo;
  if (PathArquivo.isEmpty()) {
    TArquivosConfMDFe& a = Configuracoes().Arquivos();
    // The date passed for the folder is the manifest's emission date or today, depending on
    // EmissaoPathMDFe.
    const QDateTime data = a.EmissaoPathMDFe ? fMDFe.Ide.dhEmi : QDateTime::currentDateTime();
    PathArquivo = a.GetPathMDFe(data, fMDFe.Emit.CNPJCPF);
  }
  return PastaComBarra(PathArquivo.trimmed()) + NomeArquivo;
}

bool Manifesto::GravarXML(const QString& NomeArquivo, const QString& PathArquivo) {
  // Generates only when there is no text yet; model edits made after the last generation are not
  // in the saved file.
  if (fXMLOriginal.isEmpty()) GerarXML();
  // Set before writing, so NomeArq keeps the new name even when Gravar returns false.
  NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
  return Componente().Gravar(NomeArq, fXMLOriginal);
}

bool Manifesto::GravarStream(QIODevice& AStream) {
  if (fXMLOriginal.isEmpty()) GerarXML();
  // A buffer is emptied first, or a shorter text would leave the tail of the old content behind
  // it.
  if (auto* b = qobject_cast<QBuffer*>(&AStream)) b->buffer().clear();
  AStream.seek(0);
  AStream.write(fXMLOriginal.toUtf8());
  return true;
}

void Manifesto::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                            bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                            const QStringList& sReplyTo) {
  TVOZaMDFe& mdfe = Componente();
  if (!mdfe.MAIL()) throw EVOZaMDFeException(QStringLiteral("Componente VOZaMail não associado"));
  QStringList anexos = Anexos;
  QBuffer xml;
  xml.open(QIODevice::ReadWrite);
  GravarStream(xml);
  // GravarStream leaves the position at the end, so the buffer is rewound before it is attached.
  xml.seek(0);
  if (EnviaPDF) {
    // Without a DAMDFE component the message still goes out, only without the PDF.
    if (TVOZaMDFeDAMDFeClass* d = mdfe.DAMDFE()) {
      d->ImprimirDAMDFePDF(&fMDFe);
      anexos << PastaComBarra(d->PathPDF()) + NumID() + QStringLiteral("-mdfe.pdf");
    }
  }
  mdfe.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml, NumID() + QStringLiteral("-mdfe.xml"), sReplyTo);
}

void Manifesto::Imprimir() {
  if (!Componente().DAMDFE()) throw EVOZaMDFeException(QStringLiteral("Componente DAMDFE não associado."));
  Componente().DAMDFE()->ImprimirDAMDFe(&fMDFe);
}

void Manifesto::ImprimirPDF() {
  if (!Componente().DAMDFE()) throw EVOZaMDFeException(QStringLiteral("Componente DAMDFE não associado."));
  Componente().DAMDFE()->ImprimirDAMDFePDF(&fMDFe);
}

// ---- TManifestos ----

TManifestos::TManifestos(TVOZaMDFe* AOwner) : fVOZaMDFe(*AOwner) {
  if (!AOwner) throw EVOZaMDFeException(QStringLiteral("AOwner deve ser do tipo TVOZaMDFe"));
}

Manifesto& TManifestos::Add() {
  // The vector holds pointers, so a returned reference stays valid when the batch grows, until
  // Clear.
  fItens.push_back(std::make_unique<Manifesto>(*this));
  return *fItens.back();
}

Manifesto& TManifestos::Insert(int Index) {
  // Index equal to Count is accepted and appends.
  if (Index < 0 || Index > Count())
    throw EVOZaMDFeException(QStringLiteral("Índice fora dos limites (%1) do lote de manifestos").arg(Index));
  auto it = fItens.insert(fItens.begin() + Index, std::make_unique<Manifesto>(*this));
  return **it;
}

Manifesto& TManifestos::Items(int Index) {
  if (Index < 0 || Index >= Count())
    throw EVOZaMDFeException(QStringLiteral("Índice fora dos limites (%1) do lote de manifestos").arg(Index));
  return *fItens[std::size_t(Index)];
}

void TManifestos::GerarMDFe() {
  for (auto& m : fItens) m->GerarXML();
}
void TManifestos::Assinar() {
  for (auto& m : fItens) m->Assinar();
}
// An exception from one manifest ends the loop, leaving the later ones unchecked.
void TManifestos::Validar() {
  for (auto& m : fItens) m->Validar();
}

// Goes through the whole batch and gathers each failure's message. An empty batch counts as a
// failure.
bool TManifestos::VerificarAssinatura(QString& Erros) {
  Erros.clear();
  if (fItens.empty()) {
    Erros = QStringLiteral("Nenhum MDFe carregado");
    return false;
  }
  bool ok = true;
  for (auto& m : fItens)
    if (!m->VerificarAssinatura()) {
      Erros += m->ErroValidacao() + kCRLF;
      ok = false;
    }
  return ok;
}

bool TManifestos::LoadFromFile(const QString& CaminhoArquivo, bool AGerarMDFe) {
  QByteArray bytes;
  try {
    bytes = LerArquivoExterno(CaminhoArquivo);
  } catch (const EVOZaArquivoException& e) {
    throw EVOZaMDFeException(e.Message());
  }
  const int antes = Count();
  const bool ok = LoadFromString(DecodificarArquivoXML(bytes), AGerarMDFe);
  // Only the manifests added by this call get the path: with 2 already present and 3 in the file,
  // indexes 2 to 4.
  if (ok)
    for (int i = antes; i < Count(); ++i) fItens[std::size_t(i)]->NomeArq = CaminhoArquivo;
  return ok;
}

bool TManifestos::LoadFromStream(QIODevice& AStream, bool AGerarMDFe) {
  QByteArray bytes;
  try {
    AStream.seek(0);
    bytes = LerStreamExterno(AStream);
  } catch (const EVOZaArquivoException& e) {
    throw EVOZaMDFeException(e.Message());
  }
  return LoadFromString(DecodificarArquivoXML(bytes), AGerarMDFe);
}

bool TManifestos::LoadFromString(const QString& AXMLString, bool AGerarMDFe) {
  // A processed manifest's end tag counts only when it closes the piece
  // that starts with it: a plain manifest followed by a processed one are
  // two manifests.
  for (const QString& peca : SepararDocumentosXML(AXMLString, QStringLiteral("<MDFe"), QStringLiteral("</MDFe>"),
                                                  {QStringLiteral("</mdfeProc>"), QStringLiteral("</procMDFe>")})) {
    Manifesto& m = Add();
    m.LerXML(peca);
    // Replaces the loaded text with one written from the model.
    if (AGerarMDFe) m.GerarXML();
  }
  // Tells whether the batch holds any manifest, counting those present before the call.
  return Count() > 0;
}

bool TManifestos::GravarXML(const QString& APathNomeArquivo) {
  const QFileInfo fi(APathNomeArquivo);
  const QString nome = APathNomeArquivo.isEmpty() ? QString() : fi.fileName();
  // A name without a slash leaves the folder to the configuration. A path such as /saida/ has an
  // empty file name, so each manifest gets its default name in that folder.
  const QString pasta = APathNomeArquivo.isEmpty() || !APathNomeArquivo.contains(QLatin1Char('/')) ? QString()
                                                                                                    : fi.path();
  for (auto& m : fItens)
    if (!m->GravarXML(nome, pasta)) return false;
  return true;
}

TVOZaMDFeDAMDFeClass& TManifestos::VerificarDAMDFE() const {
  TVOZaMDFeDAMDFeClass* d = fVOZaMDFe.DAMDFE();
  if (!d) throw EVOZaMDFeException(QStringLiteral("Componente DAMDFE não associado."));
  return *d;
}

// Passes null where a single Manifesto passes its own model.
void TManifestos::Imprimir() { VerificarDAMDFE().ImprimirDAMDFe(nullptr); }
void TManifestos::ImprimirPDF() { VerificarDAMDFE().ImprimirDAMDFePDF(nullptr); }
