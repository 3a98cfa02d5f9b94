/*
 * Walks the label queue, has a layout operation place each copy on the current row and sends the
 * row once its columns are full. A layout is a list of elements with offsets in millimetres, which
 * Montar shifts to the label's place and turns into calls on the shared TVOZaETQ component.
 * TEtiquetaFamilia holds the layouts the printer families have in common and asks its subclasses
 * only for column positions and a few measures. The component is prepared while inactive and
 * activated before the first element is added.
 */
#include "devices/uEtiqueta.h"

#include "core/uHelpers.h"
#include "devices/uSimbologiaEtiqueta.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace {

// The hourglass for as long as the cycle runs, where there is a screen.
class TCursorEspera {
 public:
  // The cast gives null when there is no application object or only a console one, where Qt has no
  // cursor to set. The answer is kept so that the destructor undoes exactly what was done here.
  TCursorEspera() : fAtivo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (fAtivo) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // Qt stacks override cursors, so each set needs one restore. Doing it in a destructor covers a
  // layout or component that throws.
  ~TCursorEspera() {
    if (fAtivo) QGuiApplication::restoreOverrideCursor();
  }
  // A copy would restore the cursor a second time.
  TCursorEspera(const TCursorEspera&) = delete;
  TCursorEspera& operator=(const TCursorEspera&) = delete;

 private:
  bool fAtivo;
};

}  // namespace

TImprimeEtiqueta::TImprimeEtiqueta()
    : fETQ(std::make_unique<TVOZaETQ>()), fConfigEtq(std::make_unique<TConfigEtq>()) {
  fETQ->SetUnidade(etqMilimetros);
  fETQ->SetLimparMemoria(true);
  fETQ->SetVelocidade(-1);
}

TImprimeEtiqueta::~TImprimeEtiqueta() = default;

// Failures leave as exceptions, so a result that is returned always reports success.
TReturnBoolean TImprimeEtiqueta::Imprimir() {
  TReturnBoolean resultado;
  TCursorEspera cursor;
  // Nothing deactivates the component at the end of a run, so one left active by an earlier run is
  // closed here before it is prepared.
  fETQ->Desativar();
  PrepararImpressora();
  fETQ->Ativar();
  const TConfigEtq& cfg = *fConfigEtq;
  // Labels already placed on the open row. It carries over from one product to the next, so a row
  // may mix products: two copies of A and two of B on three columns give A A B, then B.
  int coluna = 0;
  for (int i = 0; i < fLstEtiquetas.Count(); ++i) {
    const TEtiqueta& etiqueta = *fLstEtiquetas[i];
    for (int copia = 0; copia < etiqueta.Qtde; ++copia) {
      if (cfg.QtdeCol == 1) {
        switch (cfg.Tipo) {
          case Simples: MontarSimplesUmaColuna(etiqueta); break;
          case Roupa: MontarRoupaUmaColuna(etiqueta); break;
          case FabricacaoSimples: MontarFabricacaoSimplesUmaColuna(etiqueta); break;
          default: break;
        }
        fETQ->Imprimir(1, Avanco);
      } else if (cfg.QtdeCol == 2) {
        // Counted before the layout is called, because layouts number columns from 1.
        ++coluna;
        if (cfg.Tipo == Simples) MontarSimplesDuasColunas(etiqueta, coluna);
        if (coluna % 2 == 0) {
          coluna = 0;
          fETQ->Imprimir(1, Avanco);
        }
      } else if (cfg.QtdeCol == 3) {
        ++coluna;
        switch (cfg.Tipo) {
          case Simples: MontarSimplesTresColunas(etiqueta, coluna); break;
          case Roupa: MontarRoupaTresColunas(etiqueta, coluna); break;
          case FabricacaoRoupa: MontarFabricacaoRoupaTresColunas(etiqueta, coluna); break;
          case FabricacaoSimples: MontarFabricacaoSimplesTresColunas(etiqueta, coluna); break;
          default: break;
        }
        if (coluna % 3 == 0) {
          coluna = 0;
          fETQ->Imprimir(1, Avanco);
        }
      }
    }
  }
  // Sends the last row when it is only partly filled: five labels on three columns send one row of
  // three and leave coluna at 2.
  if (cfg.QtdeCol > 1 && coluna != 0) fETQ->Imprimir(1, Avanco);
  resultado.HasError = false;
  resultado.Value = true;
  resultado.Mensage.clear();
  return resultado;
}

// The top margin is added here, so with a margin of 2 an offset of 7 lands at 9. The left margin
// is not: AX must already include it.
void TImprimeEtiqueta::Montar(const TEtiqueta& AEtiqueta, int AX, std::initializer_list<TElemento> AElementos) {
  const int topo = fConfigEtq->MrgSuperior;
  for (const TElemento& e : AElementos) {
    if (e.Barras)
      fETQ->ImprimirBarras(orNormal, TipoCodBarraEtiqueta(AEtiqueta.CodBarras), e.Larga, e.Fina, topo + e.DV, AX + e.DX, AEtiqueta.CodBarras, e.Altura,
                           becSIM);
    else
      fETQ->ImprimirTexto(orNormal, e.Fonte, e.H, e.V, topo + e.DV, AX + e.DX, e.Texto, 0, false);
  }
}

// Turns positions counted from 1 into a start from 0 and a length: 18 to 34 becomes mid(17, 17). A
// start beyond the end gives an empty text.
QString TImprimeEtiqueta::Trecho(const QString& ATexto, int ADe, int AAte) { return ATexto.mid(ADe - 1, AAte - ADe + 1); }

QString TImprimeEtiqueta::Preco(const TEtiqueta& AEtiqueta) {
  return TCurrencyHelper::ToStrF(AEtiqueta.ValVenda, TFloatFormat::ffCurrency, 2);
}

QString TImprimeEtiqueta::LinhaEmpresa() const {
  const QString& telefone = fConfigEtq->Telefone;
  // A phone of 14 characters leaves 22 for the company. The floor of 0 matters because left() with
  // a negative count returns the whole string.
  return fConfigEtq->Empresa.left(qMax(0, 36 - static_cast<int>(telefone.size()))) + QLatin1Char(' ') + telefone;
}

int TImprimeEtiqueta::InicioLinha() const { return fConfigEtq->Borda + fConfigEtq->MrgEsquerda; }

// ---------------------------------------------------------------- vendor families

void TEtiquetaFamilia::PrepararImpressora() {}

void TEtiquetaFamilia::MontarSimplesDuasColunas(const TEtiqueta& AEtiqueta, int AColuna) {
  MontarNomePreco(AEtiqueta, XDuasColunas(AColuna), 23, 8);
}

void TEtiquetaFamilia::MontarSimplesTresColunas(const TEtiqueta& AEtiqueta, int AColuna) {
  MontarNomePreco(AEtiqueta, XTresColunas(AColuna), 17, 6);
}

// Raised in the middle of Imprimir, with the component already active.
void TEtiquetaFamilia::MontarRoupaUmaColuna(const TEtiqueta&) { throw Exception(QStringLiteral("Não implementado")); }

// The name is cut by count and not at blanks: with 23 a line it shows characters 1 to 23 and 24 to
// 46, and drops the rest.
void TEtiquetaFamilia::MontarNomePreco(const TEtiqueta& AEtiqueta, int AX, int ATamanhoLinha, int AAlturaBarras) {
  const QString& nome = AEtiqueta.Nome;
  Montar(AEtiqueta, AX,
         {Texto(Trecho(nome, 1, ATamanhoLinha), 2, 1, 1, 0),
          Texto(Trecho(nome, ATamanhoLinha + 1, 2 * ATamanhoLinha), 2, 1, 1, 2), Texto(Preco(AEtiqueta), 3, 1, 1, 4),
          Barras(2, 2, AAlturaBarras, 7)});
}

void TEtiquetaFamilia::MontarFabricacaoSimplesTresColunas(const TEtiqueta& AEtiqueta, int AColuna) {
  const QString& nome = AEtiqueta.Nome;
  const QString& ref = AEtiqueta.Referencia;
  Montar(AEtiqueta, XTresColunas(AColuna),
         {Texto(Trecho(nome, 1, 17), 2, 1, 1, 0), Texto(Trecho(nome, 18, 34), 2, 1, 1, 2),
          Texto(Trecho(ref, 1, 17), 2, 1, 1, 4), Texto(Trecho(ref, 18, 34), 2, 1, 1, 6),
          Barras(2, 2, AlturaBarrasFabricacaoTres(), 8)});
}


void TEtiquetaFamilia::MontarFabricacaoRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) {
  if (ConfigEtq().Inverter) return;
  // Offsets 0 to 6 place the upper part and 7 to 9 the lower one. Entry 10 is a height, which
  // Barras takes before the offset, so m[10] precedes m[9] below.
  const std::array<int, 11> m = MedidasFabricacaoRoupa();
  const QString& nome = AEtiqueta.Nome;
  const QString& ref = AEtiqueta.Referencia;
  const QString empresa = Trecho(ConfigEtq().Empresa, 1, 17);
  Montar(AEtiqueta, XTresColunas(AColuna),
         {Texto(empresa, 2, 1, 1, m[0]), Texto(Trecho(nome, 1, 17), 2, 1, 2, m[1]),
          Texto(Trecho(nome, 18, 34), 2, 1, 2, m[2]), Texto(Trecho(ref, 1, 17), 2, 1, 1, m[3]),
          Texto(Trecho(ref, 18, 34), 2, 1, 1, m[4]), Texto(Trecho(ref, 35, 51), 2, 1, 1, m[5]), Barras(2, 2, 8, m[6]),
          Texto(empresa, 2, 1, 1, m[7]), Texto(Trecho(nome, 1, 17), 2, 1, 2, m[8]), Barras(2, 2, m[10], m[9])});
}
