# The rules of the image product.
