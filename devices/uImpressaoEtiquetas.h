#pragma once
// uImpressaoEtiquetas: what the label printing screen does apart from its
// widgets.  It filters the shared product list (active products, a group,
// those changed since the last print), builds the product search of the
// lookup list, turns the print list into the rows of the A4 report, and
// prints the list on the label printer the settings of group "Etiqueta"
// choose: models 0 to 4 on the screen's own component with the layouts of
// TEtiquetaDireta, 5 ("ELGIN") and 6 ("BEMATECH") through TEtiquetaElgin and
// TEtiquetaBematech.
//
// Settings: group "Etiqueta" (modelo, porta, dpi, retorno, temperatura,
// avanco, tipo, qtdeColunas, borda, intervalo, largura, altura,
// margemSuperior, margemEsquerda, inverter) is read at every print;
// "UltimaAtualizacao" (dd/mm/yyyy) is written, committed, after an A4 or a
// direct print, never after the vendor path; "rptEtiqueta"/"rgTipo" keeps
// the chosen path.
//
// Errors: a stored model of 7 or more (or not a number) and a column count
// outside 1 to 3 raise a Portuguese message before anything is sent; errors
// of the component, the port (its folder check included) or a layout raise
// as they come, rows already sent staying printed.  The port named in the
// settings is a device port text: a file name resolves inside the device's
// output folder and one that leaves it is refused by the device.

#include "core/uReturnCustom.h"
#include "devices/uEtiquetaDireta.h"
#include "voza/base/Currency.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <memory>
#include <optional>

class TQuery;

// A yes/no setting as the settings table keeps it ("True", "1", "S", "Sim").
bool ConfigVerdadeira(const QVariant& AValor);

// One row of the print list (also one record of the A4 report).
struct TItemImpressao {
  qint64 idProduto = 0;
  QString codBarras;
  QString nome;
  QString referencia;
  QString descricao;  // the first 200 characters
  QString localizacao;
  Currency valVenda;
  int Qtde = 1;
};

class TImpressaoEtiquetas {
 public:
  explicit TImpressaoEtiquetas(QSqlDatabase AConexao);
  ~TImpressaoEtiquetas();
  TImpressaoEtiquetas(const TImpressaoEtiquetas&) = delete;
  TImpressaoEtiquetas& operator=(const TImpressaoEtiquetas&) = delete;

  // The condition of the product list and the values it binds by name.
  struct TFiltro {
    QString Condicao;
    QVariantMap Parametros;
  };
  // "- Todos", then "[code] description" per product group by description.
  QStringList ListaGrupos() const;
  // The group of an item "[12] Bebidas" of the group list; none for the
  // first item ("- Todos").  A code that is not a whole number raises.
  static std::optional<int> CodigoGrupo(int AIndice, const QString& AItem);
  // Active products; of the group; changed after the last print date
  // ("UltimaAtualizacao", default yesterday) when asked.
  TFiltro FiltroProdutos(std::optional<int> AGrupo, bool ASomenteAlterados) const;
  // Puts the filter on the list query and reopens it; a filter the server
  // refuses leaves the query as it was, reopened, and raises.
  static void AplicarFiltro(TQuery& AProdutos, const TFiltro& AFiltro);
  // The lookup list's search over the active products (of the group); its
  // "%%" markers take the user's text as bound parameters.
  static QStringList SQLBusca(std::optional<int> AGrupo);

  // The current product of the list query as a print-list row (Qtde 1).
  static TItemImpressao ItemDoProduto(const TQuery& AProdutos);

  // "rptEtiqueta"/"rgTipo": 0 label printer, 1 A4.
  int TipoImpressao() const;
  void GravarTipoImpressao(int ATipo) const;
  // Today's date under "Etiqueta"/"UltimaAtualizacao", committed.
  void GravarUltimaAtualizacao() const;
  // The date stored there (default yesterday).
  QDate UltimaAtualizacao() const;

  // Commits the connection's open work (the screen closing).
  void Confirmar() const;

  // The records of the A4 report: each row with Qtde above 0 repeated Qtde times with Qtde 1.
  static QList<TItemImpressao> LinhasA4(const QList<TItemImpressao>& AItens);

  // Prints the list on the label printer of the settings.  The vendor path
  // reports through the result; the direct path stores "UltimaAtualizacao".
  TReturnBoolean ImprimirEtiquetas(const QList<TItemImpressao>& AItens, const QString& AEmpresa,
                                   const QString& ATelefone);

  // The screen's own component and layouts (active after a direct print).
  TEtiquetaDireta& Direta() { return *fDireta; }

 private:
  QVariant Config(const char* AChave, const QVariant& APadrao) const;
  int ConfigInt(const char* AChave, int APadrao) const;
  // Fills the settings, the geometry (as the model's layouts take it) and the labels.
  void Preparar(TImprimeEtiqueta& AImpressao, int AModelo, const QList<TItemImpressao>& AItens,
                const QString& AEmpresa, const QString& ATelefone) const;

  QSqlDatabase fConexao;
  std::unique_ptr<TEtiquetaDireta> fDireta;
};
