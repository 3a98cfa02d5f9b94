#pragma once
// The registry of the main window's child screens: at most one open window
// per form class, found by class name, released when it closes.  Each
// subsystem registers its screens' factories under their class names
// (Registrar); menus and buttons then open them with CriaForm.

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QWidget>

#include <functional>


class TMDI {
 public:
  // Makes the screen with the given owner (the MDI area's viewport is never
  // the owner: the registry puts the screen into a sub-window).
  using TFabrica = std::function<QWidget*()>;

  TMDI() = default;
  TMDI(const TMDI&) = delete;
  TMDI& operator=(const TMDI&) = delete;

  // The factory of a form class; a later registration replaces an earlier one.
  void Registrar(const QString& ClassName, TFabrica fabrica);
  bool Registrado(const QString& ClassName) const { return fFabricas.contains(ClassName); }

  QMdiArea* FormPai() const { return fPai; }
  // A null parent is refused with a message.
  void SetFormPai(QMdiArea* formPai);
  // The child made by the last CriaForm that made one; null once that window
  // is released, so a caller never acts on a window that is gone.
  QWidget* FormCriado() const { return fFilho.data(); }

  // Opens a child of the class unless one is open; an open one is shown in
  // front instead (FormCriado stays as it was).  Errors are shown as
  // "Erro em CriarLst:\r" + the message, titled "MDI".  Always false.
  bool CriaForm(const QString& ClassName);
  // Shows the open screen in front of the others, active, with the focus on
  // the control the screen put it on when it was opened (while that control
  // can take it).
  static void MostrarNaFrente(QWidget* form);
  // With no window active (the one in front was released), the top one of
  // those left is activated.
  static void AtivarUltima(QMdiArea* area);
  // The open child of that class (the last in creation order), or null.
  QWidget* FindForm(const QString& ClassName) const;
  bool FindForm(const QString& ClassName, const QString& None) const;
  // Releases the form (later, from the event loop) and restores the cursor.
  void ApagaForm(QWidget* form);

  // The class name a child is known by: the name it was registered under,
  // else its Qt class name.
  static QString NomeDaClasse(const QWidget* form);

 private:
  QPointer<QMdiArea> fPai;
  QPointer<QWidget> fFilho;
  QHash<QString, TFabrica> fFabricas;
};
