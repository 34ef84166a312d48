// "Edit Bitmap Image": the sample sheet's header picture edited in the program that the desktop has
// registered for bitmap files, through a work file in the user's private temporary folder.
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

namespace pomvex {

class Tfolepic : public QDialog {
  Q_OBJECT

 public:
  explicit Tfolepic(QWidget* parent);
  ~Tfolepic() override;

  // The caller's picture, which "Apply" replaces and which must outlive the form.
  void SetPicture(QImage* picture);

  // Saves the picture to the work file and opens it in the desktop's program.
  Q_INVOKABLE void WMStartEdit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Tick();
  void Apply();
  void SayWhy(const QString& text);

  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
