/*
 * Prints NF-e notes on paper, in preview or as PDF. The component picks a form factory from a
 * registry by print type and gathers the notes, and one form is built per note. For paper and
 * preview the forms are chained into one job; for PDF they are handled one at a time. A form gets
 * its note and component after the factory returns, so a layout must not use those pointers in its
 * constructor.
 */
#include "dfe/nfe/VOZaNFeDANFeRLClass.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QMap>

#include <cmath>

namespace {

// The local static is built on first use, so a layout can register itself from a static
// initialiser in another source file, whatever the initialisation order.
QMap<int, TfrlDANFeRL::TFabrica>& Layouts() {
  static QMap<int, TfrlDANFeRL::TFabrica> m;
  return m;
}

}  // namespace

QString TFonte::Familia() const {
  switch (Nome) {
    case nfCourierNew: return QStringLiteral("Courier New");
    case nfArial: return QStringLiteral("Arial");
    default: return QStringLiteral("Times New Roman");
  }
}

// ---- TfrlDANFeRL ----

TfrlDANFeRL::TfrlDANFeRL() {
  RLNFe.PapelMM = QSizeF(210, 297);
  RLNFe.Fonte = QStringLiteral("Arial");
  RLNFe.CaptionPreview = QStringLiteral("DANFe");
  RLNFe.MostrarProgresso = false;
  RLNFe.AntesImprimir = [this](TRLReport&) { AntesImprimir(); };
}

void TfrlDANFeRL::Imprimir(const TFabrica& AFormulario, TVOZaNFeDANFeRL& ADANFe, const QList<TNFe*>& ANotas) {
  if (ANotas.isEmpty()) throw EVOZaNFeException(QStringLiteral("Nenhuma NF-e carregada para imprimir."));
  std::vector<std::unique_ptr<TfrlDANFeRL>> formularios;
  for (TNFe* nota : ANotas) {
    std::unique_ptr<TfrlDANFeRL> f = AFormulario();
    f->fpNFe = nota;
    f->fpDANFe = &ADANFe;
    f->RLNFe.ReiniciarNumeracao = true;
    f->fpAuxDiferencaPDF = 0;
    // The link is made before push_back, while back() is still the previous form. It is a raw
    // pointer: the vector owns the forms until the job ends, and moving a unique_ptr leaves the
    // form's address unchanged.
    if (!formularios.empty()) formularios.back()->RLNFe.ProximoRelatorio = &f->RLNFe;
    formularios.push_back(std::move(f));
  }
  TRLReport& principal = formularios.front()->RLNFe;
  TDFeReportFortes::AjustarReport(principal, ADANFe);
  if (ADANFe.MostraPreview) principal.Visualizar();
  else principal.Imprimir();
}

void TfrlDANFeRL::SalvarPDF(const TFabrica& AFormulario, TVOZaNFeDANFeRL& ADANFe, TNFe& ANFe, const QString& AFile) {
  std::unique_ptr<TfrlDANFeRL> f = AFormulario();
  f->fpNFe = &ANFe;
  f->fpDANFe = &ADANFe;
  TDFeReportFortes::AjustarReport(f->RLNFe, ADANFe);
  TDFeReportFortes::AjustarFiltroPDF(f->RLPDFFilter1, ADANFe, AFile);
  const QString numero = FormatarValorBR(double(ANFe.Ide.nNF), QStringLiteral("000,000,000"));
  f->RLPDFFilter1.Titulo = QStringLiteral("DANFE - Nota fiscal nº ") + numero;
  f->RLPDFFilter1.PalavrasChave =
      QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
      FormatarData(ANFe.Ide.dEmi, QStringLiteral("DD/MM/YYYY")) + QStringLiteral("; Destinatário: ") + ANFe.Dest.xNome +
      QStringLiteral("; CNPJ: ") + ANFe.Dest.CNPJCPF + QStringLiteral("; Valor total: ") +
      FormatarValorBR(ANFe.Total.ICMSTot.vNF.ToDouble(), QStringLiteral(",0.00"));
  f->RLPDFFilter1.Autor = ADANFe.Sistema;
  // Set before Preparar, so that handlers run during the preparation already see the PDF value.
  f->fpAuxDiferencaPDF = 10;
  f->RLPDFFilter1.FilterPages(f->RLNFe.Preparar());
}

void TfrlDANFeRL::DefinirLimites(TpcnTipoImpressao ATipo) {
  fpLinhasUtilizadas = 0;
  if (ATipo == tiRetrato) {
    fpLimiteLinhas = 10;
    fpLimiteCaracteresLinha = 81;
    fpLimiteCaracteresContinuacao = 129;
  } else if (ATipo == tiPaisagem) {
    fpLimiteLinhas = 12;
    fpLimiteCaracteresLinha = 142;
    fpLimiteCaracteresContinuacao = 204;
  }
}

// Cuts at the first ";" in the block, else after its last space, else at the limit. With limit 10,
// "abc def ghi jkl" gives the block "abc def gh", cut to "abc def "; the cursor moves to 8 and
// "ghi jkl" follows whole. The cursor advances before a leading space is dropped, so the removal
// loses no text. A limit of zero must return early, as empty blocks would never advance it.
void TfrlDANFeRL::InserirLinhas(const QString& ATexto, int ALimite, QStringList& AMemo) const {
  if (ALimite <= 0) return;
  const QString texto = QString(ATexto).replace(QStringLiteral("\r\n"), QStringLiteral(";"));
  const int l = int(texto.size());
  int p = 0;  // zero-based cursor
  // Every pass takes at least one character, so the text is always used up.
  while (p < l) {
    const QString bloco = texto.mid(p, ALimite);
    const int s = int(bloco.indexOf(QLatin1Char(';')));
    const int b = int(bloco.lastIndexOf(QLatin1Char(' ')));
    QString linha;
    if (s >= 0)
      linha = bloco.left(s + 1);
    else if (b < 0 || b + 1 == ALimite || l - (p + 1) <= ALimite)
      linha = bloco;
    else
      linha = bloco.left(b + 1);
    p += int(linha.size());
    if (linha.startsWith(QLatin1Char(' '))) linha.remove(0, 1);
    if (!linha.isEmpty()) AMemo << linha;
  }
}

// ---- TVOZaNFeDANFeRL ----

TVOZaNFeDANFeRL::TVOZaNFeDANFeRL(QObject* AOwner) : TVOZaNFeDANFEClass(AOwner) {}

void TVOZaNFeDANFeRL::SetExibeEAN(bool AValue) { fExibeEAN = TipoDANFE == tiRetrato ? false : AValue; }

// The EAN flag depends on the type, so it is applied again once the base has taken the new one.
// Portrait clears it, and going back to landscape does not restore it.
void TVOZaNFeDANFeRL::SetTipoDANFE(TpcnTipoImpressao AValue) {
  TVOZaNFeDANFEClass::SetTipoDANFE(AValue);
  SetExibeEAN(fExibeEAN);
}

void TVOZaNFeDANFeRL::RegistrarLayout(TpcnTipoImpressao ATipo, TfrlDANFeRL::TFabrica AFabrica) {
  if (AFabrica) Layouts()[int(ATipo)] = std::move(AFabrica);
  else Layouts().remove(int(ATipo));
}

TfrlDANFeRL::TFabrica TVOZaNFeDANFeRL::Formulario() const {
  const TpcnTipoImpressao tipo = TipoDANFE == tiPaisagem || TipoDANFE == tiSimplificado ? TipoDANFE : tiRetrato;
  TfrlDANFeRL::TFabrica f = Layouts().value(int(tipo));
  if (!f) {
    const char* nome = tipo == tiPaisagem ? "paisagem" : (tipo == tiSimplificado ? "simplificado" : "retrato");
    throw EVOZaNFeException(QStringLiteral("Layout de DANFE %1 não disponível nesta estação.").arg(QLatin1String(nome)));
  }
  return f;
}

QList<TNFe*> TVOZaNFeDANFeRL::Notas(TNFe* NFE) const {
  if (NFE) return {NFE};
  QList<TNFe*> notas;
  if (TVOZaNFe* nfe = NFeComponente())
    for (int i = 0; i < nfe->NotasFiscais().Count(); ++i) notas << &nfe->NotasFiscais().Items(i).NFe();
  return notas;
}

void TVOZaNFeDANFeRL::ImprimirDANFE(TNFe* NFE) { TfrlDANFeRL::Imprimir(Formulario(), *this, Notas(NFE)); }

// The flag is lowered on the exception path too, so a failed print does not mark the next document
// as cancelled.
void TVOZaNFeDANFeRL::ImprimirDANFECancelado(TNFe* NFE) {
  Cancelada = true;
  try {
    ImprimirDANFE(NFE);
  } catch (...) {
    Cancelada = false;
    throw;
  }
  Cancelada = false;
}

// The layout is looked up first, so a missing one throws before a file is written. The path list
// is rebuilt after each note; if a later note throws, it still names the files already finished.
// With no notes it stays empty and nothing is thrown.
void TVOZaNFeDANFeRL::ImprimirDANFEPDF(TNFe* NFE) {
  fArquivoPDF.clear();
  const TfrlDANFeRL::TFabrica formulario = Formulario();
  QStringList nomes;
  for (TNFe* nota : Notas(NFE)) {
    const QString arquivo = PathPDF() + SomenteNumeros(nota->infNFe.ID) + QStringLiteral("-nfe.pdf");
    TfrlDANFeRL::SalvarPDF(formulario, *this, *nota, arquivo);
    nomes << arquivo;
    fArquivoPDF = nomes.join(QStringLiteral("\r\n"));
  }
}
